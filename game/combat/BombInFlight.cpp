/*
 * Changes both ends of the link together: the old bomb is told to forget this holder before the
 * pointer to it is replaced or dropped.
 */
#include "game/combat/BombInFlight.h"

#include "game/combat/Bomb.h"

BombInFlight::~BombInFlight() {
    if (m_bomb != nullptr) {
        m_bomb->setFlight(nullptr);
    }
}

void BombInFlight::hold(Bomb* bomb) {
    if (m_bomb != nullptr) {
        m_bomb->setFlight(nullptr);
    }
    m_bomb = bomb;
    if (bomb != nullptr) {
        bomb->setFlight(this);
    }
}

void BombInFlight::release(const Bomb* bomb) {
    if (bomb != nullptr && m_bomb == bomb) {
        m_bomb->setFlight(nullptr);
        m_bomb = nullptr;
    }
}
