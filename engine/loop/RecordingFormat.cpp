/*
 * Turns recordings into bytes and back: a checksummed header, then one record per step, made of a
 * length, a payload and a checksum. ByteWriter and ByteReader carry the basic fields, and the
 * encode and decode functions must handle the same fields in the same order. Held keys and buttons
 * are stored only when they differ from the step before, so steps can be decoded only in sequence
 * from the first, with both sides starting from a default StepRecord. A bad record ends the
 * decoding, and the good steps before it are kept.
 */
#include "engine/loop/RecordingFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Utility.h"
#include "engine/platform/Platform.h"

// The build gives the project's version; a compile outside it (a syntax check) has none.
#ifndef OV_ENGINE_VERSION
#define OV_ENGINE_VERSION "unknown"
#endif

namespace ov {

namespace {

// The bits of a step's first byte.
constexpr unsigned STEP_DRAWN = 1u;
constexpr unsigned STEP_STOPPED = 2u;
constexpr unsigned STEP_FOCUS = 4u;
constexpr unsigned STEP_SWITCH = 8u;
constexpr unsigned STEP_HELD = 16u;     // the held keys and buttons follow: they changed
constexpr unsigned STEP_EVENTS = 32u;   // a count of events and the events follow
constexpr unsigned STEP_POINTER = 64u;  // the game asked where the pointer is: the answer
// The seven flags together; decodeStep refuses a first byte with the eighth bit set.
constexpr unsigned STEP_ALL = 127u;

// Rounded up to whole bytes: 9 keys would need (9 + 7) / 8 = 2.
constexpr int HELD_KEY_BYTES = (KEY_CODE_COUNT + 7) / 8;
// Bounds that no real step comes near; beyond them a record is not one.
constexpr std::uint32_t MAX_STEP_BYTES = 65536;
// The longest event, a scroll, takes 13 bytes, so 4096 of them make 53248 bytes and fit in
// MAX_STEP_BYTES.
constexpr std::uint32_t MAX_STEP_EVENTS = 4096;
constexpr float MAX_COORDINATE = 1.0e6f;
// A text's length is stored in one byte, which cannot count further.
constexpr int MAX_TEXT = 255;

class ByteWriter {
public:
    void byte(unsigned value) { m_bytes.push_back(static_cast<char>(value & 0xffu)); }
    // Low byte first, whatever the machine's own order: 0x1234 becomes 34 12. Bits above the
    // sixteenth are dropped.
    void u16(unsigned value) {
        byte(value);
        byte(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xffffu);
        u16(value >> 16);
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow. 300 becomes ac
    // 02: its low seven bits are 0x2c, marked with 0x80, and 300 >> 7 is 2.
    void varint(std::uint32_t value) {
        while (value >= 0x80u) {
            byte((value & 0x7fu) | 0x80u);
            value >>= 7;
        }
        byte(value);
    }
    // Stores the float's bit pattern, so the value comes back exactly, with no rounding through
    // text.
    void f32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    // One length byte, then the text. Bytes after the 255th are cut off, so a longer text does not
    // come back whole.
    void text(const std::string& value) {
        const std::size_t size = value.size() < MAX_TEXT ? value.size() : MAX_TEXT;
        byte(static_cast<unsigned>(size));
        m_bytes.append(value, 0, size);
    }
    std::string& bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads from a range of bytes; every read past the end fails and leaves the reader failed.
class ByteReader {
public:
    // Keeps a reference to the string, which must outlive the reader. The end must not lie past
    // the string's size, because reads are checked against the end alone.
    ByteReader(const std::string& bytes, std::size_t begin, std::size_t end)
        : m_bytes(bytes), m_at(begin), m_end(end) {}

    bool byte(unsigned& value) {
        if (m_at >= m_end) {
            return false;
        }
        // Through unsigned char, since a plain char may be signed and 0xff would then widen to
        // 0xffffffff.
        value = static_cast<unsigned char>(m_bytes[m_at++]);
        return true;
    }
    bool u16(unsigned& value) {
        unsigned low = 0;
        unsigned high = 0;
        if (!byte(low) || !byte(high)) {
            return false;
        }
        value = low | (high << 8);
        return true;
    }
    bool u32(std::uint32_t& value) {
        unsigned low = 0;
        unsigned high = 0;
        if (!u16(low) || !u16(high)) {
            return false;
        }
        value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool varint(std::uint32_t& value) {
        value = 0;
        // Takes at most four bytes, that is 28 bits; a fourth byte that still announces another is
        // refused. The lengths and counts accepted here need no more: 65536 takes three.
        for (int shift = 0; shift < 28; shift += 7) {
            unsigned part = 0;
            if (!byte(part)) {
                return false;
            }
            value |= static_cast<std::uint32_t>(part & 0x7fu) << shift;
            if ((part & 0x80u) == 0) {
                return true;
            }
        }
        return false;
    }
    // Only finite values of a sane size: the game computes with them.
    bool f32(float& value) {
        std::uint32_t bits = 0;
        if (!u32(bits)) {
            return false;
        }
        std::memcpy(&value, &bits, sizeof value);
        // The value is already stored when this check refuses it, so a caller must look at the
        // result before using it.
        return std::isfinite(value) && std::fabs(value) <= MAX_COORDINATE;
    }
    bool text(std::string& value) {
        unsigned size = 0;
        // Compares with what is left instead of adding to the position; the difference cannot
        // wrap, because a successful byte() never moves past the end.
        if (!byte(size) || m_end - m_at < size) {
            return false;
        }
        value.assign(m_bytes, m_at, size);
        m_at += size;
        return true;
    }
    std::size_t at() const { return m_at; }
    bool atEnd() const { return m_at == m_end; }

private:
    const std::string& m_bytes;
    std::size_t m_at;
    std::size_t m_end;
};

// The first byte holds the kind in its low two bits and the action above them: kind 1 with action
// 2 gives 1 | 8 = 9. The action must stay below 8, as decodeEvent accepts five bits in all.
void encodeEvent(const InputEvent& event, ByteWriter& out) {
    out.byte(static_cast<unsigned>(event.kind) | (static_cast<unsigned>(event.action) << 2));
    if (event.kind == InputEvent::KEYBOARD) {
        out.byte(static_cast<unsigned>(event.code));
        return;
    }
    // A close is complete with its first byte.
    if (event.kind != InputEvent::MOUSE) {
        return;
    }
    // Only a click or a release names a button; decodeMouse decides by the same actions whether to
    // read one, so the two tests must change together.
    if (event.action == CLICKED || event.action == RELEASED) {
        out.byte(static_cast<unsigned>(event.code));
    }
    out.f32(event.position.getX());
    out.f32(event.position.getY());
    if (event.action == SCROLLED) {
        out.f32(event.delta);
    }
}

bool decodeMouse(ByteReader& in, InputEvent& event) {
    if (event.action == CLICKED || event.action == RELEASED) {
        unsigned button = 0;
        if (!in.byte(button) || button >= MOUSE_BUTTON_COUNT) {
            return false;
        }
        event.code = static_cast<int>(button);
    } else if (event.action != MOVED && event.action != SCROLLED) {
        return false;  // held buttons are not events of the queue
    }
    float x = 0;
    float y = 0;
    if (!in.f32(x) || !in.f32(y)) {
        return false;
    }
    event.position = Vector(x, y);
    // Just a scroll has a delta after the position; the other mouse events are complete here.
    return event.action != SCROLLED || in.f32(event.delta);
}

bool decodeEvent(ByteReader& in, InputEvent& event) {
    unsigned head = 0;
    if (!in.byte(head) || (head >> 5) != 0) {
        return false;
    }
    // Fields that the record does not carry must have their defaults, not values left from an
    // earlier use.
    event = InputEvent();
    event.action = static_cast<int>(head >> 2);
    switch (head & 3u) {
        case InputEvent::KEYBOARD: {
            unsigned code = 0;
            event.kind = InputEvent::KEYBOARD;
            // The code is assigned only after the checks pass. The comma expression then yields
            // true, as the assignment alone would count as a failure for key code 0.
            return (event.action == KEY_PRESSED || event.action == KEY_RELEASED) && in.byte(code) &&
                   isKeyCode(static_cast<int>(code)) && (event.code = static_cast<int>(code), true);
        }
        case InputEvent::MOUSE:
            event.kind = InputEvent::MOUSE;
            return decodeMouse(in, event);
        case InputEvent::CLOSE:
            event.kind = InputEvent::CLOSE;
            return event.action == 0;
        default:
            return false;
    }
}

// One bit per key, in code order: key 10 is bit 2 of byte 1. The inner loop stops at
// KEY_CODE_COUNT, which leaves the unused bits of the last byte zero.
void encodeHeld(const StepInput& step, ByteWriter& out) {
    for (int byte = 0; byte < HELD_KEY_BYTES; ++byte) {
        unsigned bits = 0;
        for (int bit = 0; bit < 8 && byte * 8 + bit < KEY_CODE_COUNT; ++bit) {
            bits |= step.heldKeys.test(static_cast<std::size_t>(byte * 8 + bit)) ? 1u << bit : 0u;
        }
        out.byte(bits);
    }
    out.byte(step.heldButtons);
}

bool decodeHeld(ByteReader& in, StepInput& step) {
    // The step arrives with the previous step's keys, and the loop below only sets bits, so
    // released keys would otherwise stay held.
    step.heldKeys.reset();
    for (int byte = 0; byte < HELD_KEY_BYTES; ++byte) {
        unsigned bits = 0;
        if (!in.byte(bits)) {
            return false;
        }
        for (int bit = 0; bit < 8; ++bit) {
            if ((bits >> bit) & 1u) {
                // Checked before the bit is set, so a number that is no key code makes the record
                // bad instead of reaching the set.
                if (!isKeyCode(byte * 8 + bit)) {
                    return false;
                }
                step.heldKeys.set(static_cast<std::size_t>(byte * 8 + bit));
            }
        }
    }
    unsigned buttons = 0;
    // One bit per button; a bit for a button that does not exist is refused. With three buttons
    // the largest value accepted would be 7.
    if (!in.byte(buttons) || buttons >= (1u << MOUSE_BUTTON_COUNT)) {
        return false;
    }
    step.heldButtons = static_cast<std::uint8_t>(buttons);
    return true;
}

// The position is written only for a pointer inside; one outside is a single byte. encodeStep does
// not call this for an unread pointer, and decodePointer refuses that value.
void encodePointer(const StepInput& step, ByteWriter& out) {
    out.byte(step.pointerRead);
    if (step.pointerRead == StepInput::POINTER_INSIDE) {
        out.f32(step.pointer.getX());
        out.f32(step.pointer.getY());
    }
}

bool decodePointer(ByteReader& in, StepInput& step) {
    unsigned read = 0;
    if (!in.byte(read) ||
        (read != StepInput::POINTER_OUTSIDE && read != StepInput::POINTER_INSIDE)) {
        return false;
    }
    step.pointerRead = static_cast<StepInput::PointerRead>(read);
    if (read == StepInput::POINTER_OUTSIDE) {
        return true;
    }
    float x = 0;
    float y = 0;
    if (!in.f32(x) || !in.f32(y)) {
        return false;
    }
    step.pointer = Vector(x, y);
    return true;
}

bool decodeEvents(ByteReader& in, StepInput& step) {
    std::uint32_t count = 0;
    // A zero count is refused because encodeStep leaves out the flag when there are no events. The
    // upper bound is tested before the resize, so a damaged count cannot claim a huge amount of
    // memory.
    if (!in.varint(count) || count == 0 || count > MAX_STEP_EVENTS) {
        return false;
    }
    step.events.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A close ends the step's queue: nothing comes after it.
        if (!decodeEvent(in, step.events[i]) ||
            (step.events[i].kind == InputEvent::CLOSE && i + 1 != count)) {
            return false;
        }
    }
    return true;
}

// One step's payload; the held state is the previous step's unless the record has its own.
bool decodeStep(ByteReader& in, const StepRecord& previous, StepRecord& step) {
    unsigned flags = 0;
    if (!in.byte(flags) || (flags & ~STEP_ALL) != 0) {
        return false;
    }
    step.drawn = (flags & STEP_DRAWN) != 0;
    step.stopped = (flags & STEP_STOPPED) != 0;
    step.focus = (flags & STEP_FOCUS) != 0;
    step.switchScreen = (flags & STEP_SWITCH) != 0;
    // Copied before the flag is looked at: a record without held state means that nothing changed
    // since the previous step.
    step.heldKeys = previous.heldKeys;
    step.heldButtons = previous.heldButtons;
    if ((flags & STEP_HELD) != 0 && !decodeHeld(in, step)) {
        return false;
    }
    if ((flags & STEP_EVENTS) != 0 && !decodeEvents(in, step)) {
        return false;
    }
    if ((flags & STEP_POINTER) != 0 && !decodePointer(in, step)) {
        return false;
    }
    // Bytes left over mean that the payload does not match its flags, so the record is refused.
    return in.atEnd();
}

}  // namespace

RecordingRead decodeHeader(const std::string& bytes, RecordingHeader& header, std::size_t& end,
                           std::string& problem) {
    // Set in advance for the first check and replaced by later ones. It is still there on success,
    // so the text counts only when the result is REFUSED.
    problem = "not a recording";
    if (bytes.size() < RECORDING_MAGIC_SIZE ||
        bytes.compare(0, RECORDING_MAGIC_SIZE, RECORDING_MAGIC) != 0) {
        return RecordingRead::REFUSED;
    }
    ByteReader fields(bytes, RECORDING_MAGIC_SIZE, bytes.size());
    unsigned version = 0;
    if (!fields.u16(version)) {
        problem = "the header is cut short";
        return RecordingRead::REFUSED;
    }
    // Tested before the remaining fields, whose layout is known for this version alone; another
    // version is thus reported as such and not as damage.
    if (static_cast<int>(version) != RECORDING_VERSION) {
        problem = "format version " + std::to_string(version) + ", this build reads version " +
                  std::to_string(RECORDING_VERSION);
        return RecordingRead::REFUSED;
    }
    header.version = static_cast<int>(version);
    unsigned sizes[4] = {};
    std::uint32_t checksum = 0;
    if (!fields.text(header.engineVersion) || !fields.text(header.platform) ||
        !fields.u32(header.seed) || !fields.u16(sizes[0]) || !fields.u16(sizes[1]) ||
        !fields.u16(sizes[2]) || !fields.u16(sizes[3])) {
        problem = "the header is cut short";
        return RecordingRead::REFUSED;
    }
    // The checksum covers everything before itself, the magic included, just as encodeHeader
    // computes it.
    const std::size_t covered = fields.at();
    if (!fields.u32(checksum)) {
        problem = "the header is cut short";
        return RecordingRead::REFUSED;
    }
    if (checksum != crc32(bytes.data(), covered)) {
        problem = "the header is damaged (checksum)";
        return RecordingRead::REFUSED;
    }
    header.horizontalCells = static_cast<int>(sizes[0]);
    header.verticalCells = static_cast<int>(sizes[1]);
    header.horizontalPixels = static_cast<int>(sizes[2]);
    header.verticalPixels = static_cast<int>(sizes[3]);
    end = fields.at();
    return RecordingRead::WHOLE;
}

// The format version is not set here: it stays as RecordingHeader initializes it.
RecordingHeader currentHeader(std::uint32_t seed, int horizontalCells, int verticalCells,
                              int horizontalPixels, int verticalPixels) {
    RecordingHeader header;
    header.engineVersion = OV_ENGINE_VERSION;
    header.platform = platform::name();
    header.seed = seed;
    header.horizontalCells = horizontalCells;
    header.verticalCells = verticalCells;
    header.horizontalPixels = horizontalPixels;
    header.verticalPixels = verticalPixels;
    return header;
}

// Each size is stored in 16 bits, so it must lie between 0 and 65535 to come back unchanged.
std::string encodeHeader(const RecordingHeader& header) {
    ByteWriter out;
    out.bytes().assign(RECORDING_MAGIC, RECORDING_MAGIC_SIZE);
    out.u16(static_cast<unsigned>(header.version));
    out.text(header.engineVersion);
    out.text(header.platform);
    out.u32(header.seed);
    out.u16(static_cast<unsigned>(header.horizontalCells));
    out.u16(static_cast<unsigned>(header.verticalCells));
    out.u16(static_cast<unsigned>(header.horizontalPixels));
    out.u16(static_cast<unsigned>(header.verticalPixels));
    // The sum is computed before its own four bytes are appended, so it covers exactly the fields
    // above.
    out.u32(crc32(out.bytes().data(), out.bytes().size()));
    return out.bytes();
}

// The previous step must be the one the decoder will have at this point, or a default StepRecord
// for the first. A drawn step with focus and nothing else new has the flags 1 | 4 = 5, and its
// record takes 6 bytes: one for the length, one for the payload, four for the checksum.
std::string encodeStep(const StepRecord& step, const StepRecord& previous) {
    const bool heldChanged =
        step.heldKeys != previous.heldKeys || step.heldButtons != previous.heldButtons;
    ByteWriter payload;
    payload.byte((step.drawn ? STEP_DRAWN : 0u) | (step.stopped ? STEP_STOPPED : 0u) |
                 (step.focus ? STEP_FOCUS : 0u) | (step.switchScreen ? STEP_SWITCH : 0u) |
                 (heldChanged ? STEP_HELD : 0u) | (step.events.empty() ? 0u : STEP_EVENTS) |
                 (step.pointerRead == StepInput::POINTER_UNREAD ? 0u : STEP_POINTER));
    if (heldChanged) {
        encodeHeld(step, payload);
    }
    if (!step.events.empty()) {
        payload.varint(static_cast<std::uint32_t>(step.events.size()));
        for (const InputEvent& event : step.events) {
            encodeEvent(event, payload);
        }
    }
    if (step.pointerRead != StepInput::POINTER_UNREAD) {
        encodePointer(step, payload);
    }
    ByteWriter record;
    record.varint(static_cast<std::uint32_t>(payload.bytes().size()));
    record.bytes() += payload.bytes();
    record.u32(crc32(payload.bytes().data(), payload.bytes().size()));
    return record.bytes();
}

// Returns null on success, otherwise the end of a sentence that starts with the step's number. The
// position and the step change only on success, so after a failure the caller still has the start
// of the bad record.
const char* decodeStepRecord(const std::string& bytes, std::size_t& at, const StepRecord& previous,
                             StepRecord& step) {
    ByteReader lengthReader(bytes, at, bytes.size());
    std::uint32_t length = 0;
    if (!lengthReader.varint(length) || length > MAX_STEP_BYTES) {
        return "is cut short or damaged";
    }
    const std::size_t begin = lengthReader.at();
    if (bytes.size() - begin < length) {
        return "is cut short";
    }
    ByteReader checksumReader(bytes, begin + length, bytes.size());
    std::uint32_t checksum = 0;
    if (!checksumReader.u32(checksum)) {
        return "is cut short";
    }
    if (checksum != crc32(bytes.data() + begin, length)) {
        return "is damaged (checksum)";
    }
    // Limited to this record's payload, so a wrong count or length inside it cannot read on into
    // the checksum or the next record.
    ByteReader payload(bytes, begin, begin + length);
    StepRecord decoded;  // a record leaves out what its step does not have
    if (!decodeStep(payload, previous, decoded)) {
        return "is malformed";
    }
    step = std::move(decoded);
    at = checksumReader.at();
    return nullptr;
}

// Takes the bytes by value so that they can be moved into the recording. REFUSED means that the
// header was unusable; DAMAGED still delivers the steps before the fault.
RecordingRead decodeRecording(std::string bytes, Recording& recording, std::string& problem) {
    recording = Recording();
    std::size_t begin = 0;
    if (decodeHeader(bytes, recording.header, begin, problem) != RecordingRead::WHOLE) {
        return RecordingRead::REFUSED;
    }
    // Every step is decoded once to find how many are good; the replay decodes them again.
    std::size_t at = begin;
    std::size_t count = 0;
    StepRecord previous;
    StepRecord step;
    RecordingRead read = RecordingRead::WHOLE;
    // Drops the text that decodeHeader leaves behind even when it succeeds.
    problem.clear();
    while (at < bytes.size()) {
        const char* fault = decodeStepRecord(bytes, at, previous, step);
        if (fault != nullptr) {
            // Steps are numbered from 0, so after three good ones the bad one is step 3.
            problem = "step " + std::to_string(count) + " " + fault;
            read = RecordingRead::DAMAGED;
            break;
        }
        // The step just read becomes the base for the next without a copy; what the swap leaves in
        // the other is replaced whole by the next successful decode.
        std::swap(previous, step);
        ++count;
    }
    // A damaged tail stays in the bytes; the count is what keeps readers from going into it.
    recording.steps = RecordedSteps{std::move(bytes), begin, count};
    return read;
}

// Starts from a default previous step, as encodeSteps does. It stops at the first record that
// fails, so the result can be shorter than the count.
std::vector<StepRecord> decodeSteps(const RecordedSteps& steps) {
    std::vector<StepRecord> decoded;
    std::size_t at = steps.begin;
    StepRecord previous;
    StepRecord step;
    while (decoded.size() < steps.count &&
           decodeStepRecord(steps.bytes, at, previous, step) == nullptr) {
        decoded.push_back(step);
        previous = step;
    }
    return decoded;
}

// Writes no header, so the first record is at 0, where begin already points by default.
RecordedSteps encodeSteps(const std::vector<StepRecord>& steps) {
    RecordedSteps encoded;
    StepRecord previous;
    for (const StepRecord& step : steps) {
        encoded.bytes += encodeStep(step, previous);
        previous = step;
    }
    encoded.count = steps.size();
    return encoded;
}

// Gives the first difference found, in the order platform, engine version, window size; an empty
// string means that these agree. The seed and the format version are not compared.
std::string headerMismatch(const RecordingHeader& header, const RecordingHeader& expected) {
    // The recording's texts are any bytes: the log gets them escaped.
    if (header.platform != expected.platform) {
        return "recorded on " + printable(header.platform) + ", this is " + expected.platform;
    }
    if (header.engineVersion != expected.engineVersion) {
        return "recorded by engine " + printable(header.engineVersion) + ", this is " +
               expected.engineVersion;
    }
    if (header.horizontalCells != expected.horizontalCells ||
        header.verticalCells != expected.verticalCells ||
        header.horizontalPixels != expected.horizontalPixels ||
        header.verticalPixels != expected.verticalPixels) {
        return "recorded in a window of " + std::to_string(header.horizontalCells) + " x " +
               std::to_string(header.verticalCells) + " cells and " +
               std::to_string(header.horizontalPixels) + " x " +
               std::to_string(header.verticalPixels) + " pixels, this one has " +
               std::to_string(expected.horizontalCells) + " x " +
               std::to_string(expected.verticalCells) + " and " +
               std::to_string(expected.horizontalPixels) + " x " +
               std::to_string(expected.verticalPixels);
    }
    return std::string();
}

// The common reflected CRC-32, one table lookup per byte. Files depend on its exact result, so a
// change here makes existing recordings fail their checks. Empty input gives 0, as the start value
// and the final inversion cancel out.
std::uint32_t crc32(const char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit) {
                // Eight rounds give the effect of one whole byte. Entry 128 is shifted down to 1
                // in seven rounds, and the eighth turns it into 0xedb88320.
                value = (value & 1u) != 0 ? 0xedb88320u ^ (value >> 1) : value >> 1;
            }
            entries[i] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xffu] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

}  // namespace ov
