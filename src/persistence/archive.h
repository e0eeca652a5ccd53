#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quotarium {

// A watch-list or stock file that is truncated or malformed. Caught where a
// file is opened, which reports kUnexpectedFileFormat and changes nothing.
class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";

// Writes the little-endian binary encoding shared by the watch-list and the
// single-stock files into memory.
class OutputArchive {
public:
    void writeU16(std::uint16_t value);
    void writeI16(std::int16_t value) { writeU16(static_cast<std::uint16_t>(value)); }
    void writeU32(std::uint32_t value);
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeF32(float value);
    void writeF64(double value);
    // A bool is a u32 holding 0 or 1.
    void writeBool(bool value) { writeU32(value ? 1 : 0); }
    // A length prefix (one byte below 255; 0xFF and a u16 up to 65533; 0xFF,
    // 0xFFFF and a u32 beyond) followed by the bytes, with no terminator.
    void writeString(std::string_view text);
    // Bytes as they are, for records laid out ahead of writing.
    void writeBytes(std::string_view bytes) { m_bytes.append(bytes); }
    void reserve(std::size_t size) { m_bytes.reserve(size); }

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Where an InputArchive that reads a file piece by piece gets more bytes.
class ArchiveSource {
public:
    virtual ~ArchiveSource() = default;
    // The bytes of the file not yet handed to the archive.
    virtual std::uint64_t unreadSize() const = 0;
    // `kept` (the bytes the archive has not used yet, lying in the source's
    // buffer) followed by more of the file: `wanted` bytes in all, or more,
    // when the file holds them; fewer only at its end or when reading fails.
    virtual std::string_view refill(std::string_view kept, std::size_t wanted) = 0;
};

// Reads that encoding from a file's bytes. Every read that would pass the end
// throws FileFormatError, so a truncated file never yields a half-read record.
class InputArchive {
public:
    // `bytes` must outlive the archive.
    explicit InputArchive(std::string_view bytes) : m_bytes(bytes) {}
    // Reads from `source` as the records ask; it must outlive the archive.
    explicit InputArchive(ArchiveSource& source) : m_source(&source) {}

    std::uint16_t readU16();
    std::int16_t readI16() { return static_cast<std::int16_t>(readU16()); }
    std::uint32_t readU32();
    std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }
    float readF32();
    double readF64();
    // Any non-zero value is true.
    bool readBool() { return readU32() != 0; }
    std::string readString();
    // The next `count` bytes as they are, valid until the next read.
    std::string_view readBytes(std::size_t count) { return take(count); }

    // The bytes left, counting those of the file not read yet.
    std::size_t remaining() const;
    bool atEnd() const { return remaining() == 0; }
    // Throws unless at least `count` records of `minimumSize` bytes each could
    // still follow, so that a hostile count never drives a long loop or a large
    // allocation.
    void expectRecords(std::uint64_t count, std::size_t minimumSize) const;

    // The format version of the file being read; the record readers consult it.
    float version = 0;

private:
    std::string_view take(std::size_t count) {
        if (count > m_bytes.size() - m_position) {
            refill(count);
        }
        std::string_view part = m_bytes.substr(m_position, count);
        m_position += count;
        return part;
    }
    // Makes `count` bytes ready to take, or throws.
    void refill(std::size_t count);

    std::string_view m_bytes;
    std::size_t m_position = 0;
    ArchiveSource* m_source = nullptr;
};

}  // namespace quotarium
