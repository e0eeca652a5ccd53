#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace quotarium::testing {

// Lays out bytes one documented field at a time, independently of the
// program's own writer, so that fixtures say what a file of each version holds.
class LayoutBuilder {
public:
    LayoutBuilder& u8(unsigned value) {
        m_bytes += static_cast<char>(value & 0xFF);
        return *this;
    }
    LayoutBuilder& u16(unsigned value) { return u8(value).u8(value >> 8); }
    LayoutBuilder& i16(int value) { return u16(static_cast<unsigned>(value) & 0xFFFF); }
    LayoutBuilder& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    LayoutBuilder& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    LayoutBuilder& boolean(bool value) { return u32(value ? 1 : 0); }
    LayoutBuilder& f32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return u32(bits);
    }
    LayoutBuilder& f64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    // Strings shorter than 255 bytes: a one-byte length, then the text.
    LayoutBuilder& str(const std::string& text) {
        u8(static_cast<unsigned>(text.size()));
        m_bytes += text;
        return *this;
    }
    LayoutBuilder& raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace quotarium::testing
