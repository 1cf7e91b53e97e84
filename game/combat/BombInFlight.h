// The one bomb the ship has in flight, if any. Either end may go first, so the link is
// cleared from both: by the bomb when it bursts, leaves the world or is deleted, and by
// this holder when the ship that owns it is deleted while its bomb still flies.
#pragma once

class Bomb;

class BombInFlight {
public:
    BombInFlight() = default;
    /// The bomb still in flight forgets its holder.
    ~BombInFlight();
    BombInFlight(const BombInFlight&) = delete;
    BombInFlight& operator=(const BombInFlight&) = delete;

    /// The bomb in flight, or null.
    Bomb* get() const { return m_bomb; }
    /// Makes `bomb` the one in flight, in place of any other.
    void hold(Bomb* bomb);
    /// Lets go of `bomb` if it is the one in flight; any other is ignored.
    void release(const Bomb* bomb);

private:
    Bomb* m_bomb = nullptr;  // owned by the world
};
