// libFuzzer target: the replay's loader on real files, where the recording reader's fuzzer
// sees only bytes. The first byte of an input picks what the path names: a plain file
// holding the rest of the input, a link to it, a folder, a FIFO without a writer, nothing,
// or a file past the largest size accepted. The loader must never crash, leak or wait (a
// FIFO's open would), must read a plain file exactly as the reader reads its bytes, must
// refuse everything else with its one reason, and every text it gives for the log must be
// printable ASCII, whatever bytes the file holds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/RecordingFormat.h"
#include "engine/loop/ReplayInput.h"

namespace fs = std::filesystem;

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool isPrintable(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

// A folder of the fuzzer's own, removed at exit.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "orvane-loader-fuzz-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

enum PathKind { PLAIN, LINK, FOLDER, FIFO, MISSING, TOO_LARGE, KIND_COUNT };

// Puts what `kind` names at a fresh path in the scratch folder, the plain file holding
// `bytes`; the path.
std::string makePath(const fs::path& folder, int kind, const std::string& bytes) {
    std::error_code error;
    fs::remove_all(folder / "in", error);
    fs::create_directory(folder / "in", error);
    const fs::path file = folder / "in" / "file.ovr";
    const fs::path path = folder / "in" / "named.ovr";
    std::ofstream(file, std::ios::binary) << bytes;
    switch (kind) {
        case PLAIN:
            return file.string();
        case LINK:
            fs::create_symlink(file, path, error);
            break;
        case FOLDER:
            fs::create_directory(path, error);
            break;
        case FIFO:
            check(mkfifo(path.c_str(), 0600) == 0);
            break;
        case TOO_LARGE:
            std::ofstream(path, std::ios::binary) << bytes;
            fs::resize_file(path, ov::MAX_RECORDING_BYTES + 1, error);  // sparse: no disk
            break;
        default:
            break;
    }
    check(!error);
    return path.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    if (size == 0) {
        return 0;
    }
    const int kind = data[0] % KIND_COUNT;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = makePath(scratch.path(), kind, bytes);

    ov::Recording loaded;
    std::string problem;
    const ov::RecordingRead read = ov::ReplayInput::load(path, loaded, problem);
    check(isPrintable(problem));
    check((read == ov::RecordingRead::WHOLE) == problem.empty());
    switch (kind) {
        case PLAIN:
        case LINK: {
            ov::Recording decoded;
            std::string expected;
            check(ov::decodeRecording(bytes, decoded, expected) == read);
            check(problem == expected);
            check(loaded.steps.size() == decoded.steps.size());
            check(ov::decodeSteps(loaded.steps).size() == loaded.steps.size());
            break;
        }
        case FOLDER:
        case FIFO:
            check(read == ov::RecordingRead::REFUSED && problem == "is not a file");
            break;
        case MISSING:
            check(read == ov::RecordingRead::REFUSED && problem.rfind("cannot be read (", 0) == 0);
            break;
        default:
            check(read == ov::RecordingRead::REFUSED && problem == "is too large for a recording");
            break;
    }
    if (read != ov::RecordingRead::REFUSED) {
        check(isPrintable(
            ov::headerMismatch(loaded.header, ov::currentHeader(0, 120, 36, 1024, 768))));
    }
    return 0;
}
