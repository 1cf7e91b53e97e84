/*
 * Numbers the coverage box of each glyph at each grid cell, painting only when no box with the
 * same key is known. A lookup tries a table indexed by cell and glyph, then a map keyed by what
 * decides the box, and last the raster, whose result is appended to one byte buffer. reset must
 * come first, as it sizes the tables.
 */
#include "engine/media/PatternAtlas.h"

#include <algorithm>

namespace ov {

void PatternAtlas::reset(const GlyphRaster& raster, std::size_t lead) {
    m_raster = &raster;
    const CellGeometry& g = raster.getGeometry();
    m_lead = lead;
    m_boxBytes = static_cast<std::size_t>(g.boxWidth) * static_cast<std::size_t>(g.boxHeight);
    m_columns = g.columns;
    m_rows = g.rows;
    // Box 0 is made by hand: its zeros follow the lead, and its single reach entry makes
    // getPatternCount start at 1, the number of the first painted box.
    m_bytes.assign(m_lead + m_boxBytes, 0);  // the lead and the empty box
    m_reach.assign(1, 0);
    m_newFrom = 0;
    m_byCell.assign(256 * static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows),
                    UNKNOWN);
    m_byKey.clear();
    m_box.resize(m_boxBytes);
}

int PatternAtlas::patternOf(unsigned char glyph, int column, int row) {
    if (m_raster == nullptr || column < 0 || row < 0 || column >= m_columns || row >= m_rows) {
        return NO_PATTERN;
    }
    // The reference stays valid across addBox, which does not resize m_byCell.
    std::uint16_t& known = m_byCell[cellIndex(glyph, column, row)];
    if (known == UNKNOWN) {
        const int pattern = addBox(glyph, column, row);
        known = pattern == NO_PATTERN ? UNDRAWABLE : static_cast<std::uint16_t>(pattern);
    }
    return known == UNDRAWABLE ? NO_PATTERN : known;
}

void PatternAtlas::patternsOf(const std::vector<PatternRequest>& requests,
                              std::vector<int>& boxes) {
    // The table is large and a frame's glyphs vary: fetching requests well ahead keeps the
    // lookups from waiting on memory one by one (16 ahead left half of the time waiting).
    constexpr std::size_t AHEAD = 64;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (i + AHEAD < requests.size() && m_raster != nullptr) {
            const PatternRequest& next = requests[i + AHEAD];
            __builtin_prefetch(&m_byCell[cellIndex(next.glyph, next.column, next.row)]);
        }
        boxes[i] = patternOf(requests[i].glyph, requests[i].column, requests[i].row);
    }
}

// Looks the glyph's box up by what decides it, painting it only when it is new.
int PatternAtlas::addBox(unsigned char glyph, int column, int row) {
    m_key.clear();
    m_raster->key(glyph, column, row, m_key);
    // The length is passed because the integers' bytes may include zeros.
    std::string key(reinterpret_cast<const char*>(m_key.data()),
                    m_key.size() * sizeof(std::int32_t));
    const auto found = m_byKey.find(key);
    if (found != m_byKey.end()) {
        return found->second == UNDRAWABLE ? NO_PATTERN : found->second;
    }
    const int reach = m_raster->paint(glyph, column, row, m_box.data());
    const bool blank =
        std::all_of(m_box.begin(), m_box.end(), [](std::uint8_t a) { return a == 0; });
    int pattern = NO_PATTERN;
    if (reach >= 0 && blank) {
        pattern = EMPTY;
    } else if (reach >= 0 && getPatternCount() < MAX_PATTERNS) {
        // The count before the append is the new box's number, so bytes and reach must grow
        // together. With a lead of 16 and boxes of 100 bytes, box 2 starts at byte 216.
        pattern = getPatternCount();
        m_newFrom = std::min(m_newFrom, m_bytes.size());
        m_bytes.insert(m_bytes.end(), m_box.begin(), m_box.end());
        m_reach.push_back(static_cast<std::uint8_t>(reach));
    }
    // A refusal is kept under its key too, so one caused by a full atlas lasts until reset.
    m_byKey.emplace(std::move(key),
                    pattern == NO_PATTERN ? UNDRAWABLE : static_cast<std::uint16_t>(pattern));
    return pattern;
}

}  // namespace ov
