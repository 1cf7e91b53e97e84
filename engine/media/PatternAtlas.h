// The coverage boxes of the glyphs drawn at grid cells so far, each distinct box kept once
// (a glyph has about a hundred across the grid: the cells' positions fall between pixels in
// a few ways). The grid pass reads them from one buffer; this is its copy in memory, the
// part not yet handed over, and which box each glyph at each cell has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/GlyphRaster.h"
#include "engine/media/GridPartition.h"

namespace ov {

class PatternAtlas {
public:
    /// A cell's glyph that the grid pass cannot draw (its coverage reaches too far).
    static constexpr int NO_PATTERN = -1;
    /// The box of no coverage, for empty cells and glyphs that draw nothing.
    static constexpr int EMPTY = 0;

    /// Starts over for the glyphs `raster` paints (which must outlive the atlas), keeping
    /// `lead` bytes of zeros before the first box.
    void reset(const GlyphRaster& raster, std::size_t lead);
    /// The box of `glyph` at (column, row), painted the first time it is asked for;
    /// NO_PATTERN when the grid pass cannot draw it or the atlas is full.
    int patternOf(unsigned char glyph, int column, int row);
    /// patternOf for each request, into `boxes` (as many as there are requests).
    void patternsOf(const std::vector<PatternRequest>& requests, std::vector<int>& boxes);
    /// The directions in which a box has coverage outside its cell (GlyphRaster::Reach).
    std::uint8_t getReach(int pattern) const { return m_reach[static_cast<std::size_t>(pattern)]; }
    /// Where a box starts in the atlas's bytes.
    std::size_t offsetOf(int pattern) const {
        return m_lead + static_cast<std::size_t>(pattern) * m_boxBytes;
    }
    /// The atlas's bytes: the lead, then every box.
    const std::vector<std::uint8_t>& getBytes() const { return m_bytes; }
    /// The bytes added since the last call to markHandedOver: [begin, end).
    std::size_t getNewFrom() const { return m_newFrom; }
    void markHandedOver() { m_newFrom = m_bytes.size(); }
    /// How many boxes there are, the empty one included.
    int getPatternCount() const { return static_cast<int>(m_reach.size()); }

private:
    static constexpr std::uint16_t UNKNOWN = 0xFFFF;
    static constexpr std::uint16_t UNDRAWABLE = 0xFFFE;
    static constexpr int MAX_PATTERNS = 0xFFFD;

    int addBox(unsigned char glyph, int column, int row);
    std::size_t cellIndex(unsigned char glyph, int column, int row) const {
        // A position's 256 glyphs side by side: a frame's cells come position after position.
        return (static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                static_cast<std::size_t>(column)) *
                   256 +
               glyph;
    }

    GlyphRaster const* m_raster = nullptr;
    std::size_t m_lead = 0;
    std::size_t m_boxBytes = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_reach;
    std::size_t m_newFrom = 0;
    std::vector<std::uint16_t> m_byCell;  // row, column, glyph -> box (or UNKNOWN, UNDRAWABLE)
    std::unordered_map<std::string, std::uint16_t> m_byKey;
    std::vector<std::int32_t> m_key;
    std::vector<std::uint8_t> m_box;
};

}  // namespace ov
