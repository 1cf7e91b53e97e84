// The flash left where a drop was collected.
#pragma once

#include "game/combat/Explosion.h"

class AmmoPickup : public Explosion {
public:
    AmmoPickup() : Explosion("ammo-pickup") {}
};
