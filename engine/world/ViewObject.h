// An object fixed to the window instead of the world: its position is relative to the
// view's corner. It draws a label and a number, optionally framed by lines of "=".
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/world/Object.h"

namespace ov {

enum ViewObjectLocation {
    TOP_LEFT = 0,
    TOP_CENTER,
    TOP_RIGHT,
    CENTER_LEFT,
    CENTER_CENTER,
    CENTER_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
};

class ViewObject : public Object {
public:
    ViewObject();

    /// Takes the number of a view event whose tag is this object's view string.
    int handleEvent(const Event* event) override;
    /// Draws the label and number centred on the position (plus the view's corner).
    int draw() override;

    std::string getViewString() const { return m_viewString; }
    void setViewString(const std::string& viewString) { m_viewString = viewString; }
    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    bool getDrawValue() const { return m_drawValue; }
    void setDrawValue(bool drawValue) { m_drawValue = drawValue; }
    bool getBorder() const { return m_border; }
    /// Switching the border moves the text one row towards its edge or back.
    void setBorder(bool border);
    Color getColor() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    ViewObjectLocation getLocation() const { return m_location; }
    /// Places the object at an anchor of the view; values outside the anchors change nothing.
    void setLocation(int location);

private:
    std::string m_viewString;
    int m_value = 0;
    bool m_drawValue = true;
    bool m_border = true;
    Color m_color = COLOR_DEFAULT;
    ViewObjectLocation m_location = TOP_CENTER;
};

}  // namespace ov
