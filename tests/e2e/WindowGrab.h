// A window's pixels read straight from the X server into memory, without the screenshot
// tool's process and PNG file: quick enough to catch a picture that shows for only a few
// frames on a loaded machine.
#pragma once

#include <SFML/Graphics/Image.hpp>

namespace ovtest {

/// The window's current contents on $DISPLAY; an empty image when it cannot be read.
sf::Image grabWindow(unsigned long window);

}  // namespace ovtest
