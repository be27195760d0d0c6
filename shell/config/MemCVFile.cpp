/*
 * Keeps a document in memory and stores it as one record: a four-byte size, a key byte, then the
 * document XORed with a sequence derived from that key byte. The constructor loads and unscrambles
 * what the path holds, the inherited stream calls work on the plain bytes, and Close on a writable
 * stream writes a whole new record under a newly drawn key byte.
 */
#include "shell/config/MemCVFile.h"

#include <algorithm>
#include <utility>

#include "platform/AtomicSave.h"
#include "platform/LittleEndian.h"
#include "shell/config/ConfigLimits.h"
#include "shell/config/PrivateFolder.h"
#include "shell/config/WholeFile.h"

namespace {

// The scrambler's constants: printable key bytes 'A' to 'Z', and an odd step per position.
constexpr uint8_t kFirstKeyByte = 'A';
constexpr int kKeyByteRange = 26;
constexpr unsigned kPositionFactor = 13;
constexpr size_t kSizeBytes = 4;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void ScrambleBytes(std::vector<uint8_t>& bytes, uint8_t keyByte) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        // XOR with the same key byte undoes itself, so one function serves both directions. The
        // mask is cut to eight bits: key byte 65 gives 65, 78, 91 and so on, and at position 15
        // the sum 260 becomes 4.
        bytes[i] ^= static_cast<uint8_t>(keyByte + i * kPositionFactor);
    }
}

std::vector<uint8_t> MemCVFile::MakeRecord(std::vector<uint8_t> bytes, uint8_t keyByte) {
    ScrambleBytes(bytes, keyByte);
    std::vector<uint8_t> record(kSizeBytes + 1 + bytes.size());
    // The size counts the key byte but not itself: three document bytes give a size of 4 in a
    // record of 8.
    le::Put32(record.data(), static_cast<uint32_t>(bytes.size() + 1));
    record[kSizeBytes] = keyByte;
    std::copy(bytes.begin(), bytes.end(), record.begin() + kSizeBytes + 1);
    return record;
}

std::optional<std::vector<uint8_t>> MemCVFile::ReadRecord(const std::vector<uint8_t>& record) {
    if (record.size() < kSizeBytes + 1) return std::nullopt;
    const uint32_t size = le::Get32(record.data());
    if (size < 1 || size != record.size() - kSizeBytes) return std::nullopt;
    std::vector<uint8_t> bytes(record.begin() + kSizeBytes + 1, record.end());
    ScrambleBytes(bytes, record[kSizeBytes]);
    return bytes;
}

MemCVFile::MemCVFile(std::string path, bool writable, RandomSource& random)
    : path_(std::move(path)), random_(random), writable_(writable) {
    const std::string folder = FolderOf(path_);
    open_ = !folder.empty() && EnsurePrivateFolder(folder) == FolderCheck::kReady;
    if (!open_) return;
    std::vector<uint8_t> record;
    // Leaves room for the five bytes before the document, so one of the largest permitted size
    // still loads.
    const int64_t limit = config_limits::kMaxDocumentBytes + kSizeBytes + 1;
    if (ReadWholeFile(path_, limit, false, record) != WholeFileRead::kOk) return;
    if (auto bytes = ReadRecord(record)) {
        static_cast<MemoryStream&>(*this) = MemoryStream(std::move(*bytes));
    }
}

MemCVFile::~MemCVFile() {
    MemCVFile::Close();
}

int MemCVFile::Close() {
    if (!writable_) return 0;
    // Cleared before saving, so the destructor's Close after an explicit one writes nothing.
    writable_ = false;
    if (!open_) return -1;
    const auto keyByte = static_cast<uint8_t>(kFirstKeyByte + random_.Next(kKeyByteRange));
    return SavePrivateFile(path_, MakeRecord(Data(), keyByte)) ? 0 : -1;
}
