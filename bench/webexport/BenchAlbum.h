// The generated album both export benchmarks use: large pictures (JPEG, PNG and BMP mixed) in
// four folders under the root, saved as a ".www" file. Benchmark setup only; one thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QTemporaryDir>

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

// Removes the folder and all in it; a folder that is not there is no error.
void RemoveBenchFolder(const std::string& path);

// A baseline: the picture work no export can avoid, for the first limit pictures, into out.
using BenchBaseline =
    std::function<void(const std::vector<BenchPicture>& pictures, const std::string& out, std::size_t limit)>;

// The pictures and their album in a temporary folder, as the web and photo-album benchmarks
// make them; owned by main.
struct BenchSetup {
    QTemporaryDir dir;
    std::string base; // dir's path
    std::string album;
    std::vector<BenchPicture> pictures;
    int count = 0, width = 0, height = 0;
};

// Makes WEBEXPORT_BENCH_PICTURES pictures (200) of WEBEXPORT_BENCH_WIDTH x _HEIGHT (3000 x 2000)
// and their album, then runs the baseline on a few of them so the first timed run finds the codecs
// and the file cache warm. False, with a message, when the album cannot be saved.
bool PrepareBenchSetup(BenchSetup& setup, const BenchBaseline& baseline);
