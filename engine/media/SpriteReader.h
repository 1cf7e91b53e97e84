// Reads the text sprite format: a header of key lines, a body of frames each closed by an
// "end" line, and a footer with the file version. The first fault rejects the whole file
// with one level-1 message; a missing colour or slowdown is only a warning.
//
// Nothing is sized from the header's numbers: frames and their characters grow only as
// the body supplies them, so a header claiming billions of frames or a huge width costs no
// more memory than the file itself.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"

namespace ov {

class SpriteReader {
public:
    /// A reader whose messages name the sprite `filename`, exactly as the caller passed it.
    explicit SpriteReader(const std::string& filename);

    /// Reads one sprite file from `in` and labels it `label`. 0 with the sprite in `sprite`,
    /// or -1 (the first fault logged, `sprite` untouched).
    int read(std::istream& in, const std::string& label, std::unique_ptr<Sprite>& sprite);
    /// The footer's version of the last successful read; 0 before one.
    int getVersion() const { return m_version; }

    /// A number as the format writes it: leading white space, an optional sign, digits up to
    /// the first other character; no digits read as 0, values beyond int are clamped.
    static int parseNumber(const std::string& text);

private:
    using Lines = std::vector<std::string>;

    struct Header {
        int frames = 0;
        int width = 0;
        int height = 0;
        Color color = COLOR_DEFAULT;
        int slowdown = 1;
        char transparency = 0;
    };

    int readHeader(std::istream& in, Header& header) const;
    int readColor(const Lines& lines, Color& color) const;
    int readFrames(const Lines& body, const Header& header, Sprite& sprite) const;
    int readFrame(const Lines& body, std::size_t& cursor, int index, const Header& header,
                  Frame& frame) const;
    int readFooter(std::istream& in, int& version) const;

    std::string m_filename;
    int m_version = 0;
};

}  // namespace ov
