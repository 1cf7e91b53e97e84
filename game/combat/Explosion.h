// A short animation left where something blew up; it lasts as many steps as its sprite has
// frames and then removes itself.
#pragma once

#include <string>

#include "engine/world/Object.h"

/// Counts a short-lived object's `lifetime` down by one step on a step event and marks the
/// object for deletion once it has run out; 1 for a step event, 0 for any other.
int countDownLifetime(const ov::Event* event, int& lifetime, ov::Object* owner);

class Explosion : public ov::Object {
public:
    /// Shows the sprite `label`; without it the explosion ends at its first step.
    explicit Explosion(const std::string& label);
    /// Counts down on every step; 1 for steps, else 0.
    int handleEvent(const ov::Event* event) override;

    int getLifetime() const { return m_lifetime; }

private:
    int m_lifetime = 0;
};
