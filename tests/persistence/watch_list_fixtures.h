/*
 * Builds the exact bytes of a saved watch list for persistence tests, for any file version v, in
 * the order a reader consumes them. Every optional or retyped field is gated by a comparison with
 * v, so one call yields one version's layout. The graphs, snapshot and stock lambdas share the
 * builder by reference and append in call order, so the order of the calls below is the file's
 * field order.
 */
#pragma once

#include <string>

#include "layout_builder.h"

namespace quotarium::testing {

// A watch list of two stocks (the FTSE 100 under an old spelling and Vodafone)
// with two Snapshots each, laid out field by field as a file of `version`
// holds it. Values that only newer files store are left out of older ones.
inline std::string watchListFixture(float v) {
    LayoutBuilder b;
    // The layout opens with v itself as a 32-bit float, and every gate below compares against that
    // same value.
    b.f32(v).i32(50);
    if (v > 2.15f)
        b.i32(20);
    b.str("C:\\quotes\\page.htm");
    if (v > 1.1f)
        b.str("").str("investor").str("pw").i32(1);
    if (v > 2.02f)
        b.i32(v >= 2.13f ? 2 : 1);  // HSWT in either numbering
    if (v > 1.21f)
        b.i32(15);
    if (v > 1.22f) {
        b.i32(2);
        if (v > 1.55f)
            b.i32(1);
        b.i32(4).i32(0).i32(1);
    }
    if (v > 1.23f)
        b.i32(1);
    if (v > 1.32f) {
        // Up to 1.5 these two values are doubles; later they are floats with a flag between them.
        // v = 1.5 still takes the doubles because the test is <=.
        if (v <= 1.5f)
            b.f64(12.5);
        else
            b.f32(12.5f);
        if (v > 1.5f)
            b.boolean(false);
        if (v <= 1.5f)
            b.f64(0.25);
        else
            b.f32(0.25f);
    }
    if (v > 2.04f)
        b.i32(1);
    if (v > 2.03f)
        b.u32(2).str("first").str("second");
    b.i32(2);

    auto graphs = [&](int snapshotCount) {
        (void)snapshotCount;
        // Slot 0: Mid with two secondaries; slot 5: Volume alone; others empty.
        b.i32(3);
        if (v > 2.07f)
            b.i32(1);
        b.i32(8);
        if (v > 1.57f)
            b.i32(20);
        if (v > 2.11f)
            b.str("");
        b.i32(10);
        if (v > 1.57f)
            b.i32(1);
        if (v > 2.11f)
            b.str("UKX");
        // Slots 1 to 6 each write a count of 0, except slot 5, which writes 1 and, after 2.07, one
        // more value.
        for (int slot = 1; slot < 7; ++slot) {
            if (slot == 5) {
                b.i32(1);
                if (v > 2.07f)
                    b.i32(0);
            } else {
                b.i32(0);
            }
        }
        if (v > 1.54f)
            b.i32(5);
        if (v > 1.56f)
            b.i32(3).i32(40);
    };
    auto snapshot = [&](double mid, bool daily) {
        if (v < 1.44f)
            b.str("ignored");
        // From 2.18 a snapshot is packed 16-bit values, after 1.42 seven floats, and otherwise the
        // same seven values as doubles in the same order.
        if (v >= 2.18f) {
            b.i16(2).i16(-2).f32(static_cast<float>(mid)).i16(591).i16(-4).i16(8).i16(4);
        } else if (v > 1.42f) {
            b.f32(static_cast<float>(mid - 0.5)).f32(static_cast<float>(mid + 0.5));
            b.f32(static_cast<float>(mid)).f32(2.25f).f32(static_cast<float>(mid + 1));
            b.f32(static_cast<float>(mid - 2)).f32(static_cast<float>(mid - 1));
        } else {
            b.f64(mid - 0.5).f64(mid + 0.5).f64(mid).f64(2.25).f64(mid + 1).f64(mid - 2).f64(mid -
                                                                                             1);
        }
        b.u32(123456);
        if (v > 1.41f) {
            // The packed u32 carries the same 16 and 35 that files up to 1.41 write as the text
            // "16:35". The u16 packs three small numbers at bit offsets 0, 5 and 9.
            b.u16(12 | (3 << 5) | (36 << 9)).u32((16u << 12) | (35u << 6)).boolean(false);
        } else {
            b.str("16:35");
        }
        if (v >= 2.18f) {
            b.i16(60).i16(-32);  // 135 and 158 against a mid of 150
        } else if (v > 1.42f) {
            b.f32(static_cast<float>(mid - 15)).f32(static_cast<float>(mid + 8));
        } else if (v > 1.3f) {
            b.f64(mid - 15).f64(mid + 8);
        }
        if (v > 1.4f)
            b.boolean(true);
        if (v > 2.16f)
            b.boolean(daily);
    };
    auto stock = [&](const std::string& name, const std::string& epic) {
        if (v > 1.2f) {
            if (v < 2.13f)
                b.f64(150);
            else
                b.f32(150);
        }
        b.u32(2);
        // Only versions strictly between 2.13 and 2.17 carry this extra word: 2.15 writes it,
        // while 2.13 and 2.17 do not.
        if (v > 2.13f && v < 2.17f)
            b.u32(0xDEADBEEF);
        b.str(name);
        // The epic has a field of its own only after 2.01, so for older versions the second
        // stock's name carries it instead.
        if (v > 2.01f)
            b.str(epic);
        if (v > 1.3f)
            b.f32(10).f32(5);
        if (v > 1.31f)
            b.boolean(true);
        if (v > 1.32f) {
            if (v < 2.13f)
                b.f64(120.5);
            else
                b.f32(120.5f);
            b.u16(1 | (2 << 5) | (35 << 9)).u32(1000);
        }
        if (v > 2.12f)
            b.f32(130).u16(2 | (2 << 5) | (36 << 9));
        // Graphs come before the snapshots for versions above 1.53 and below 1.57, and after them
        // above 1.56. For example, 1.55 puts them first and 1.6 puts them last.
        if (v > 1.53f && v < 1.57f)
            graphs(2);
        snapshot(150, false);
        snapshot(150, true);
        if (v > 1.56f)
            graphs(2);
        if (v > 1.6f)
            b.u32(1).str("a note");
    };
    stock(" FTSE 100", "FTSE");
    stock(v > 2.01f ? "Vodafone Group" : "Vodafone Group (VOD)", "VOD");
    return b.bytes();
}

}  // namespace quotarium::testing
