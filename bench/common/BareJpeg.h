// The benchmarks' baseline: the least libjpeg-turbo code that does a picture's unavoidable work
// (decode to BGRX, optionally at a DCT scale, the nearest-pixel resample, encode at quality 75).
// Plain functions without shared state; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The size a picture of fullW x fullH is made into: *tw x *th.
using BareTarget = std::function<void(int fullW, int fullH, int* tw, int* th)>;

// Decodes the JPEG in into BGRX pixels of *w x *h. With a target, at the smallest n/8 scale whose
// sides cover target(full size), and *fullW x *fullH get the full size; without one, at full size.
// False when the JPEG is broken.
bool BareDecode(const std::vector<uint8_t>& in, std::vector<uint8_t>* pixels, int* w, int* h,
                const BareTarget& target = nullptr, int* fullW = nullptr, int* fullH = nullptr);

// The size in the JPEG's header, without decoding; false (and 0 x 0) when it cannot be read.
bool BareSize(const std::vector<uint8_t>& in, int* w, int* h);

// The nearest-pixel resample of BGRX pixels of w x h to tw x th.
void BareNearest(const std::vector<uint8_t>& src, int w, int h, int tw, int th, std::vector<uint8_t>* out);

// Encodes BGRX pixels of w x h at quality 75 into out, or into the file at path.
bool BareEncode(const uint8_t* pixels, int w, int h, std::vector<uint8_t>* out);
bool BareEncodeToFile(const uint8_t* pixels, int w, int h, const std::string& path);
