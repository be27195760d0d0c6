#pragma once

#include <cstdint>

// The 4-byte analysis word of a script item, as the layout cache stores it: bits 0-9 the
// script number, bit 10 right-to-left, bit 11 right-to-left layout, bits 12-13 the links
// before and after, bit 14 logical order, bit 15 no glyph index, bits 16-20 the bidirectional
// level; the other bits are kept as read. Packed with masks so that the stored bytes are the
// same on every compiler.
struct ScriptAnalysis {
    static constexpr uint32_t kScriptMask = 0x3FF;
    static constexpr uint32_t kRtlBit = 1u << 10;
    static constexpr uint32_t kLayoutRtlBit = 1u << 11;
    static constexpr uint32_t kLinkBeforeBit = 1u << 12;
    static constexpr uint32_t kLinkAfterBit = 1u << 13;
    static constexpr uint32_t kLogicalOrderBit = 1u << 14;
    static constexpr uint32_t kNoGlyphIndexBit = 1u << 15;
    static constexpr int kLevelShift = 16;
    static constexpr uint32_t kLevelMask = 0x1Fu << kLevelShift;

    uint32_t packed = 0;

    int Script() const { return static_cast<int>(packed & kScriptMask); }
    void SetScript(int script) {
        packed = (packed & ~kScriptMask) | (static_cast<uint32_t>(script) & kScriptMask);
    }
    bool IsRtl() const { return (packed & kRtlBit) != 0; }
    void SetRtl(bool rtl) { SetBit(kRtlBit, rtl); }
    bool IsLayoutRtl() const { return (packed & kLayoutRtlBit) != 0; }
    void SetLayoutRtl(bool rtl) { SetBit(kLayoutRtlBit, rtl); }
    int Level() const { return static_cast<int>((packed & kLevelMask) >> kLevelShift); }
    void SetLevel(int level) {
        packed =
            (packed & ~kLevelMask) | ((static_cast<uint32_t>(level) << kLevelShift) & kLevelMask);
    }

    friend bool operator==(const ScriptAnalysis&, const ScriptAnalysis&) = default;

private:
    void SetBit(uint32_t bit, bool on) { packed = on ? (packed | bit) : (packed & ~bit); }
};
