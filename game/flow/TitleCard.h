// A stand-in first screen until the title screen exists: the title picture, and Escape
// (or the window's close button) quits.
#pragma once

#include "engine/world/ViewObject.h"

class TitleCard : public ov::ViewObject {
public:
    TitleCard();
    int handleEvent(const ov::Event* event) override;
    int draw() override;
};
