/*
 * Encodes and decodes little-endian values and length-prefixed strings. InputArchive's take()
 * hands out views of the bytes it holds. When those run short, refill asks an ArchiveSource to
 * move the unused tail and more of the file into one buffer, or throws FileFormatError when the
 * bytes are not there.
 */
#include "persistence/archive.h"

#include <cstring>

#include "persistence/byte_order.h"

namespace quotarium {

namespace {

constexpr unsigned char kLongerLength = 0xFF;
constexpr std::uint16_t kLongestShortLength = 65533;
constexpr std::uint16_t kThirtyTwoBitLength = 0xFFFF;

template <typename T>
void appendLittleEndian(std::string& out, T value) {
    char bytes[sizeof value];
    putLittleEndian(bytes, value);
    out.append(bytes, sizeof bytes);
}

}  // namespace

void OutputArchive::writeU16(std::uint16_t value) {
    appendLittleEndian(m_bytes, value);
}

void OutputArchive::writeU32(std::uint32_t value) {
    appendLittleEndian(m_bytes, value);
}

void OutputArchive::writeF32(float value) {
    appendLittleEndian(m_bytes, value);
}

void OutputArchive::writeF64(double value) {
    appendLittleEndian(m_bytes, value);
}

void OutputArchive::writeString(std::string_view text) {
    // A 300-byte text is written as 0xFF then the u16 300; a 70000-byte text as 0xFF, 0xFFFF, then
    // the u32 70000. readString follows the same chain back.
    if (text.size() < kLongerLength) {
        m_bytes += static_cast<char>(text.size());
    } else if (text.size() <= kLongestShortLength) {
        m_bytes += static_cast<char>(kLongerLength);
        writeU16(static_cast<std::uint16_t>(text.size()));
    } else {
        m_bytes += static_cast<char>(kLongerLength);
        writeU16(kThirtyTwoBitLength);
        writeU32(static_cast<std::uint32_t>(text.size()));
    }
    m_bytes += text;
}

std::size_t InputArchive::remaining() const {
    std::size_t held = m_bytes.size() - m_position;
    // The bytes the source has not yet delivered count as remaining, so a check that uses this
    // sees the whole file, not just the buffered piece.
    return m_source ? held + static_cast<std::size_t>(m_source->unreadSize()) : held;
}

void InputArchive::refill(std::size_t count) {
    // The source is asked only when the file still holds `count` bytes, so a record that claims
    // more than is left throws without anything more being read. Views from earlier takes point
    // into the old buffer and are no longer valid after this.
    if (m_source && count <= remaining()) {
        m_bytes = m_source->refill(m_bytes.substr(m_position), count);
        m_position = 0;
    }
    // This also catches a source that delivered fewer bytes than asked, because reading failed or
    // the file shrank.
    if (count > m_bytes.size() - m_position) {
        throw FileFormatError("the file ends inside a record");
    }
}

std::uint16_t InputArchive::readU16() {
    return getLittleEndian<std::uint16_t>(take(2).data());
}

std::uint32_t InputArchive::readU32() {
    return getLittleEndian<std::uint32_t>(take(4).data());
}

float InputArchive::readF32() {
    return getLittleEndian<float>(take(4).data());
}

double InputArchive::readF64() {
    return getLittleEndian<double>(take(8).data());
}

std::string InputArchive::readString() {
    std::size_t length = static_cast<unsigned char>(take(1)[0]);
    if (length == kLongerLength) {
        length = readU16();
        if (length == kThirtyTwoBitLength) {
            length = readU32();
        }
    }
    return std::string(take(length));
}

void InputArchive::expectRecords(std::uint64_t count, std::size_t minimumSize) const {
    // Dividing instead of multiplying keeps a huge count from overflowing. With 100 bytes left and
    // records of at least 42 bytes, 2 records pass and 3 throw.
    if (count > remaining() / (minimumSize == 0 ? 1 : minimumSize)) {
        throw FileFormatError("a count runs past the end of the file");
    }
}

}  // namespace quotarium
