/*
 * Lays a row of ARGB8888 texels over 32-bit target pixels, tinting them first and then copying,
 * blending or adding. The constructor settles mode, tint and channel layout once, and the row
 * calls only read them. Blend takes whole groups of four pixels in SSE2 where that is compiled in
 * and hands what is left to BlendEach, which does the same sums a pixel at a time. A change to the
 * rounding or the order of steps in one has to be made in the other, or a row's last pixels would
 * differ from the rest.
 */
#include "engine/render/SpanBlender.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
#if defined(__SSE2__)
// The same in each 16-bit lane: x + 128 and the sum after it stay under 65536.
inline __m128i Div255Lanes(__m128i x) {
    // The largest product, 65025, becomes 65153 and then 65407, whose high byte is 255. The shifts
    // must be logical ones: an arithmetic shift would read lanes above 32767 as negative.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Blue and red swapped in each pixel's four lanes.
inline __m128i SwapRedBlue(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

// Each pixel's alpha lane in all four of its lanes.
inline __m128i SpreadAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif
} // namespace

// The constructor turns a mode that fails this test into Blend without complaint, so callers have
// to ask here first.
bool SpanBlender::Accepts(SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD || blend == SDL_BLENDMODE_NONE;
}

SpanBlender::SpanBlender(SDL_BlendMode blend, SDL_Color tint, bool redHigh, bool keepsAlpha)
    : mode_(blend == SDL_BLENDMODE_NONE  ? Mode::Copy
            : blend == SDL_BLENDMODE_ADD ? Mode::Add
                                         : Mode::Blend),
      r_(tint.r), g_(tint.g), b_(tint.b), a_(tint.a),
      plain_(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255), redHigh_(redHigh),
      keepsAlpha_(keepsAlpha) {}

void SpanBlender::BlendEach(const Uint32* texels, Uint32* target, int n) const {
    const int redShift = redHigh_ ? 16 : 0;
    const int blueShift = redHigh_ ? 0 : 16;
    for (int i = 0; i < n; ++i) {
        const Uint32 texel = texels[i];
        // Texel alpha times tint alpha, rounded: 128 under a tint alpha of 128 gives 64.
        const unsigned alpha = a_ == 255 ? texel >> 24 : Div255((texel >> 24) * a_);
        // Blending or adding at alpha 0 leaves the target as it was, but a copy still has to write
        // the colours of clear texels.
        if (alpha == 0 && mode_ != Mode::Copy)
            continue;
        unsigned sr = (texel >> 16) & 0xFFu;
        unsigned sg = (texel >> 8) & 0xFFu;
        unsigned sb = texel & 0xFFu;
        if (r_ != 255 || g_ != 255 || b_ != 255) {
            sr = Div255(sr * r_);
            sg = Div255(sg * g_);
            sb = Div255(sb * b_);
        }
        const Uint32 d = target[i];
        // An opaque blend is a plain store too, since the target's share would be 255 - 255 = 0.
        if (mode_ == Mode::Copy || (alpha == 255 && mode_ == Mode::Blend)) {
            target[i] = (sr << redShift) | (sg << 8) | (sb << blueShift) |
                        (keepsAlpha_ ? alpha << 24 : d & 0xFF000000u);
            continue;
        }
        unsigned dr = (d >> redShift) & 0xFFu;
        unsigned dg = (d >> 8) & 0xFFu;
        unsigned db = (d >> blueShift) & 0xFFu;
        unsigned da = d >> 24;
        if (mode_ == Mode::Add) {
            // Sums clip at 255 instead of spilling into the next channel: 200 added to 100 at full
            // alpha gives 255.
            dr = std::min(255u, dr + Div255(sr * alpha));
            dg = std::min(255u, dg + Div255(sg * alpha));
            db = std::min(255u, db + Div255(sb * alpha));
        } else {
            const unsigned rest = 255u - alpha;
            // Both products are summed before the one rounding, and the sum never passes 255 *
            // 255. Red 200 over 100 at alpha 128 is 25600 + 12700 = 38300, which gives 150.
            dr = Div255(sr * alpha + dr * rest);
            dg = Div255(sg * alpha + dg * rest);
            db = Div255(sb * alpha + db * rest);
            if (keepsAlpha_)
                da = alpha + Div255(da * rest);
        }
        target[i] = (dr << redShift) | (dg << 8) | (db << blueShift) | (da << 24);
    }
}

void SpanBlender::Blend(const Uint32* texels, Uint32* target, int n) const {
    // Only when the target has the texels' own layout and takes their alpha can the row be copied
    // whole.
    if (mode_ == Mode::Copy && plain_ && redHigh_ && keepsAlpha_) {
        std::copy_n(texels, n, target);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Lanes run blue, green, red, alpha: a texel's bytes in memory.
    const auto r = static_cast<short>(r_);
    const auto g = static_cast<short>(g_);
    const auto b = static_cast<short>(b_);
    const auto a = static_cast<short>(a_);
    // The intrinsic lists the highest lane first, so blue lands in lane 0, matching a texel
    // widened to 16-bit lanes.
    const __m128i tint = _mm_set_epi16(a, r, g, b, a, r, g, b);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaqueAlphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Rows need no alignment, as loads and stores are the unaligned kind. With n = 10 this runs
    // twice and leaves two pixels for BlendEach.
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        if (mode_ == Mode::Copy && plain_ && redHigh_) {
            // The colours as they are; the target's padding byte stays.
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i),
                             _mm_or_si128(_mm_and_si128(s, colourBytes), _mm_and_si128(d, alphaBytes)));
            continue;
        }
        // Most of a sprite is clear or opaque all over: four such texels need no arithmetic.
        if (mode_ != Mode::Copy) {
            const __m128i alpha = _mm_and_si128(s, alphaBytes);
            // The mask has one bit for each of the 16 bytes, so 0xFFFF means all four texels
            // matched. This tests the alpha before the tint; one that the tint rounds down to 0
            // goes through the sums below, which give the target back unchanged.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
                continue;
            if (plain_ && redHigh_ && mode_ == Mode::Blend &&
                _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
                __m128i out = s;
                if (!keepsAlpha_) {
                    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
                    out = _mm_or_si128(_mm_and_si128(s, colourBytes), _mm_and_si128(d, alphaBytes));
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
                continue;
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        __m128i lo = _mm_unpacklo_epi8(s, zero);
        __m128i hi = _mm_unpackhi_epi8(s, zero);
        if (!plain_) {
            // The low 16 bits hold the whole product, as 255 * 255 still fits them unsigned.
            lo = Div255Lanes(_mm_mullo_epi16(lo, tint));
            hi = Div255Lanes(_mm_mullo_epi16(hi, tint));
        }
        // The swap has to follow the tint, whose lanes are in texel order. From here on the
        // colours are in the target's order, with alpha still in the top lane.
        if (!redHigh_) {
            lo = SwapRedBlue(lo);
            hi = SwapRedBlue(hi);
        }
        __m128i out;
        if (mode_ == Mode::Copy) {
            out = _mm_packus_epi16(lo, hi);
        } else if (mode_ == Mode::Add) {
            const __m128i addLo =
                Div255Lanes(_mm_mullo_epi16(_mm_and_si128(lo, colourLanes), SpreadAlpha(lo)));
            const __m128i addHi =
                Div255Lanes(_mm_mullo_epi16(_mm_and_si128(hi, colourLanes), SpreadAlpha(hi)));
            // The target's alpha stays: zero is added to it.
            out = _mm_adds_epu8(d, _mm_packus_epi16(addLo, addHi));
        } else {
            // s * alpha + d * (255 - alpha) in every lane; the alpha lane takes 255 for s, which
            // gives alpha + d's alpha * (255 - alpha) / 255.
            const __m128i alphaLo = SpreadAlpha(lo);
            const __m128i alphaHi = SpreadAlpha(hi);
            const __m128i srcLo = _mm_or_si128(_mm_and_si128(lo, colourLanes), opaqueAlphaLane);
            const __m128i srcHi = _mm_or_si128(_mm_and_si128(hi, colourLanes), opaqueAlphaLane);
            const __m128i dLo = _mm_unpacklo_epi8(d, zero);
            const __m128i dHi = _mm_unpackhi_epi8(d, zero);
            const __m128i blendLo = Div255Lanes(_mm_add_epi16(
                _mm_mullo_epi16(srcLo, alphaLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(full, alphaLo))));
            const __m128i blendHi = Div255Lanes(_mm_add_epi16(
                _mm_mullo_epi16(srcHi, alphaHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(full, alphaHi))));
            out = _mm_packus_epi16(blendLo, blendHi);
        }
        // The sums above also changed the top byte, so a target with padding there gets its own
        // back. Adding never touched it.
        if (!keepsAlpha_ && mode_ != Mode::Add)
            out = _mm_or_si128(_mm_and_si128(out, colourBytes), _mm_and_si128(d, alphaBytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), out);
    }
#endif
    // Takes the last n - i pixels, or the whole row where SSE2 is not compiled in.
    BlendEach(texels + i, target + i, n - i);
}

} // namespace engine
