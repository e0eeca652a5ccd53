/*
 * Copies trivially copyable values to and from byte positions in little-endian order. It uses
 * memcpy, so the positions need no alignment. On a big-endian machine the bytes are reversed, and
 * the same file reads back the same value on either kind of machine.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace quotarium {

// Little-endian values at a byte position, the order of every file Quotarium
// reads and writes, whatever the machine's own order.
template <typename T>
void putLittleEndian(char* at, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, sizeof value);
    } else {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (std::size_t i = 0; i < sizeof value; ++i) {
            // Byte i of the file is byte size-1-i of the value, so the u32 0x01020304 is stored as
            // 04 03 02 01.
            at[i] = static_cast<char>(bytes[sizeof value - 1 - i]);
        }
    }
}

template <typename T>
T getLittleEndian(const char* at) {
    static_assert(std::is_trivially_copyable_v<T>);
    // No initialiser is needed, because memcpy fills every byte of `value` on both branches.
    T value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, at, sizeof value);
    } else {
        unsigned char bytes[sizeof value];
        for (std::size_t i = 0; i < sizeof value; ++i) {
            bytes[i] = static_cast<unsigned char>(at[sizeof value - 1 - i]);
        }
        std::memcpy(&value, bytes, sizeof value);
    }
    return value;
}

}  // namespace quotarium
