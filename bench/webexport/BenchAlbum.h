// The generated album both export benchmarks use: large pictures (JPEG, PNG and BMP mixed) in
// four folders under the root, saved as a ".www" file. Benchmark setup only; one thread.
#pragma once

#include <string>
#include <vector>

struct BenchPicture {
    std::string path;
    int format;
};

// The value of the environment variable name when it is a positive number, else fallback.
int BenchEnvInt(const char* name, int fallback);

// Writes count pictures of width x height into folder (several threads): JPEG, PNG and BMP in
// turn, or only JPEGs.
void CreateBenchPictures(const std::string& folder, int count, int width, int height, std::vector<BenchPicture>& out,
                         bool jpegOnly = false);

// Saves the album of the pictures at path; false when it cannot be saved.
bool CreateBenchAlbum(const std::string& path, const std::vector<BenchPicture>& pictures);
