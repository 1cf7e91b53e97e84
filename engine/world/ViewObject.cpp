/*
 * Shows a label, with an optional number and frame, at one of nine anchors of the view. View
 * events change the number, and drawing adds the view's corner to the stored position, so the
 * label stays put while the view scrolls.
 */
#include "engine/world/ViewObject.h"

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"

namespace ov {

ViewObject::ViewObject() {
    setType("ViewObject");
    setSolidness(INTANGIBLE);
    setAltitude(MAX_ALTITUDE);
    setLocation(TOP_CENTER);
}

int ViewObject::handleEvent(const Event* event) {
    if (event->getType() != VIEW_EVENT) {
        return 0;
    }
    const auto* view = static_cast<const EventView*>(event);
    // A view event with another tag changes nothing, yet it still returns 1.
    if (view->getTag() == m_viewString) {
        m_value = view->getDelta() ? m_value + view->getValue() : view->getValue();
    }
    return 1;
}

int ViewObject::draw() {
    std::string text = m_viewString;
    if (m_drawValue) {
        text += " " + toString(m_value);
    }
    if (m_border) {
        text = " " + text + " ";
    }
    const Vector where = WorldManager::getInstance().getView().getCorner() + getPosition();
    DisplayManager& display = DisplayManager::getInstance();
    display.drawString(where, text, m_color);
    if (m_border) {
        // Built after the padding, so it spans the whole text: "Score 5" grows to 9 characters and
        // gets 9 signs.
        const std::string line(text.size(), '=');
        display.drawString(Vector(where.getX(), where.getY() - 1), line, m_color);
        display.drawString(Vector(where.getX(), where.getY() + 1), line, m_color);
    }
    return 0;
}

void ViewObject::setBorder(bool border) {
    if (border != m_border) {
        m_border = border;
        setLocation(m_location);
    }
}

void ViewObject::setLocation(int location) {
    if (location < TOP_LEFT || location > BOTTOM_RIGHT) {
        return;
    }
    const Box view = WorldManager::getInstance().getView();
    const float h = view.getHorizontal();
    const float v = view.getVertical();
    const int column = location % 3;                                // left, centre, right
    const int row = location / 3;                                   // top, centre, bottom
    // In a view of 80 by 24, BOTTOM_RIGHT (8) is column 2, row 2: x is 80 * 5 / 6, about 66.7, and
    // y is 22 with a border, which leaves row 23 for the lower line.
    const float x = h * static_cast<float>(1 + 2 * column) / 6.0f;  // h x 1/6, 3/6, 5/6
    float y = v * 0.5f;
    if (row == 0) {
        y = m_border ? 1.0f : 0.0f;
    } else if (row == 2) {
        y = m_border ? v - 2.0f : v - 1.0f;
    }
    setPosition(Vector(x, y));
    m_location = static_cast<ViewObjectLocation>(location);
}

}  // namespace ov
