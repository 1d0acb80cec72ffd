/*
 * Turns a block of samples into the magnitudes of the lower half of their spectrum and hands these
 * out at the resolution a reader asks for. The constructor fixes the size and allocates the
 * buffers, AnalyzeInput fills them, and ReadBuffer interpolates between the stored magnitudes.
 * Before the first AnalyzeInput the half spectrum is all zeros. Process keeps no state and can be
 * used by itself.
 */
#include "game/audio/FFT.h"

#include <algorithm>
#include <numbers>

namespace audio {

FFT::FFT(int specSize)
    : spectrumSize_(std::max(specSize, 1)),
      ibuffer_(static_cast<std::size_t>(spectrumSize_)),
      window_(static_cast<std::size_t>(spectrumSize_)),
      cspec_(static_cast<std::size_t>(spectrumSize_)),
      ispec1_(static_cast<std::size_t>(std::max(spectrumSize_ / 2, 1))) {
    for (int i = 0; i < spectrumSize_; ++i)
        window_[static_cast<std::size_t>(i)] = 0.54f - 0.46f * static_cast<float>(std::cos(std::numbers::pi * i / spectrumSize_));
}

void FFT::Process(std::span<ComplexNumber> data, int n, bool forward) {
    n = std::min(n, static_cast<int>(data.size()));
    if (n <= 1) return;
    // Bit-reversal reordering with a reversed counter.
    for (int i = 0, j = 0; i < n - 1; ++i) {
        // Swapping only when i < j exchanges each pair once. With n = 8, index 1 swaps with 4, and
        // at index 4, where j is 1, nothing is swapped back.
        if (i < j) EngineSwap(data[static_cast<std::size_t>(i)], data[static_cast<std::size_t>(j)]);
        // Adds one to the reversed counter: the carry runs from the top bit downwards, so for n =
        // 8 j goes 0, 4, 2, 6.
        int bit = n >> 1;
        j ^= bit;
        while (bit > 0 && (j & bit) == 0) {
            bit >>= 1;
            j ^= bit;
        }
    }
    // The two directions differ only in the sign of the angle. A forward pass followed by a
    // backward one returns the input times n.
    const double sign = forward ? -std::numbers::pi : std::numbers::pi;
    for (int half = 1; half < n; half <<= 1) {
        const double step = sign / half;
        for (int k = 0; k < half; ++k) {
            const ComplexNumber w{static_cast<float>(std::cos(step * k)), static_cast<float>(std::sin(step * k))};
            for (int a = k; a + half < n; a += 2 * half) {
                ComplexNumber& x = data[static_cast<std::size_t>(a)];
                ComplexNumber& y = data[static_cast<std::size_t>(a + half)];
                // The product is kept in t because y is overwritten while x must still hold its
                // old value.
                const ComplexNumber t = w * y;
                y = x - t;
                x = x + t;
            }
        }
    }
}

void FFT::AnalyzeInput(std::span<const float> data, int /*numchannels*/, int /*numsamples*/, float /*decaySpeed*/) {
    const int n = spectrumSize_;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        ibuffer_[at] = at < data.size() ? data[at] : 0.0f;
        cspec_[at].Set(ibuffer_[at] * window_[at], 0.0f);
    }
    Forward(cspec_, n);
    for (int i = 0; i < n / 2; ++i) ispec1_[static_cast<std::size_t>(i)] = cspec_[static_cast<std::size_t>(i)].Magnitude();
}

void FFT::ReadBuffer(std::span<float> buffer, int numsamples) const {
    const int m = std::min({spectrumSize_, numsamples, static_cast<int>(buffer.size())});
    if (m <= 0) return;
    if (m == 1) {
        buffer[0] = ispec1_[0];
        return;
    }
    // With N = 16 and m = 4 the stride is 6 / 3 = 2, which reads bins 0, 2, 4 and 6.
    const float stride = static_cast<float>(spectrumSize_ / 2 - 2) / static_cast<float>(m - 1);
    const int last = static_cast<int>(ispec1_.size()) - 1;
    for (int i = 0; i < m; ++i) {
        const float x = stride * static_cast<float>(i);
        // The clamps matter for tiny sizes: with N = 2 and m = 2 the stride is -1, and both points
        // read bin 0.
        const int k = std::clamp(static_cast<int>(std::floor(x)), 0, last);
        const int next = std::min(k + 1, last);
        buffer[static_cast<std::size_t>(i)] =
            ispec1_[static_cast<std::size_t>(k)] + (x - static_cast<float>(k)) * (ispec1_[static_cast<std::size_t>(next)] - ispec1_[static_cast<std::size_t>(k)]);
    }
}

}  // namespace audio
