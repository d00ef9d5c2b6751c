#include "engine/core/FileReader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Refuses what is not a regular file; the check runs again on the open file, so a path swapped
// in between is caught too.
bool CheckRegular(const struct stat& info, const std::string& path, std::string& error) {
    if (S_ISDIR(info.st_mode)) {
        error = path + ": is a directory";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": is not a regular file";
        return false;
    }
    return true;
}

}  // namespace

bool FileReader::Read(const std::string& path, size_t maxBytes, std::string& bytes,
                      std::string& error) {
    bytes.clear();
    const std::string tooLarge = path + ": is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat info {};
    // Checked before opening: opening a named pipe would wait for a writer.
    if (::stat(path.c_str(), &info) != 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    if (!CheckRegular(info, path, error)) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    if (::fstat(fileno(file.get()), &info) != 0 || !CheckRegular(info, path, error)) {
        if (error.empty()) {
            error = path + ": cannot read: " + std::strerror(errno);
        }
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = tooLarge;
        return false;
    }
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    size_t n = 0;
    // The size is checked again while reading: the file may grow after the stat.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (bytes.size() + n > maxBytes) {
            bytes.clear();
            error = tooLarge;
            return false;
        }
        bytes.append(buffer, n);
    }
    if (std::ferror(file.get()) != 0) {
        int readError = errno;
        bytes.clear();
        error = path + ": cannot read: " + std::strerror(readError);
        return false;
    }
    return true;
}

}  // namespace engine
