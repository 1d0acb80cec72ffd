// A small fast Fourier transform (radix 2, in place) and the complex numbers it works on. The
// band does not use it; the engine's spectrum read serves there.
#pragma once

#include <cmath>
#include <span>
#include <vector>

namespace audio {

struct ComplexNumber {
    float re = 0.0f;
    float im = 0.0f;

    void Set(float r, float i) { re = r; im = i; }
    void Set(const ComplexNumber& c) { *this = c; }
    static void Mul(const ComplexNumber& a, float b, ComplexNumber& result) { result.Set(a.re * b, a.im * b); }
    static void Mul(const ComplexNumber& a, const ComplexNumber& b, ComplexNumber& result) {
        result.Set(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
    }
    static void Add(const ComplexNumber& a, const ComplexNumber& b, ComplexNumber& result) { result.Set(a.re + b.re, a.im + b.im); }
    static void Sub(const ComplexNumber& a, const ComplexNumber& b, ComplexNumber& result) { result.Set(a.re - b.re, a.im - b.im); }
    ComplexNumber operator*(float b) const { return {re * b, im * b}; }
    ComplexNumber operator*(const ComplexNumber& b) const { return {re * b.re - im * b.im, re * b.im + im * b.re}; }
    ComplexNumber operator+(const ComplexNumber& b) const { return {re + b.re, im + b.im}; }
    ComplexNumber operator-(const ComplexNumber& b) const { return {re - b.re, im - b.im}; }
    float Magnitude() const { return std::sqrt(Magnitude2()); }
    float Magnitude2() const { return re * re + im * im; }
};

class FFT {
public:
    // `specSize` is a power of two.
    explicit FFT(int specSize);

    // In place over the first `numsamples` entries (a power of two); nothing for one or none.
    // Unscaled.
    static void Process(std::span<ComplexNumber> data, int numsamples, bool forward);
    static void Forward(std::span<ComplexNumber> data, int numsamples) { Process(data, numsamples, true); }
    static void EngineSwap(ComplexNumber& a, ComplexNumber& b) { std::swap(a, b); }

    // Windowed transform of the first N samples into the half spectrum; samples missing past
    // the end of `data` count as 0. The channel count and decay speed are not used.
    void AnalyzeInput(std::span<const float> data, int numchannels, int numsamples, float decaySpeed);
    // The half spectrum resampled linearly onto min(N, numsamples) points of `buffer`; a single
    // point reads bin 0.
    void ReadBuffer(std::span<float> buffer, int numsamples) const;

    int spectrumSize() const { return spectrumSize_; }
    std::span<const float> window() const { return window_; }
    std::span<const float> halfSpectrum() const { return ispec1_; }

private:
    int spectrumSize_;
    std::vector<float> ibuffer_;
    std::vector<float> window_;
    std::vector<ComplexNumber> cspec_;
    std::vector<float> ispec1_;
};

}  // namespace audio
