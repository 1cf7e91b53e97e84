// A Windows icon file made of PNG pictures, one per size: the form Windows reads since Vista,
// which keeps every size's transparency exactly as the PNG has it.
#pragma once

#include <string>
#include <vector>

namespace ov {

class IcoFile {
public:
    /// Adds the PNG file at `path`, a square picture of `size` pixels (1 to 256). -1 when the
    /// file cannot be read or the size cannot be written.
    int addPng(const std::string& path, unsigned size);

    /// Writes the icon with every picture added, in the order added. -1 on failure.
    int write(const std::string& path) const;

private:
    struct Picture {
        unsigned size;
        std::string png;
    };
    std::vector<Picture> m_pictures;
};

}  // namespace ov
