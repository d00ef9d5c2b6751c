/*
 * Gives callers a file's contents through one pointer and size, whichever way they were obtained.
 * Open tries a private read-only mapping first and falls back to ReadWhole, which copies the bytes
 * into a vector, when mapping is impossible. The mapped_ flag records which of the two happened,
 * so the destructor knows whether there is a mapping to release.
 */
#include "engine/core/FileBytes.h"

#include "engine/core/FileReader.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace engine {

// Relies on held_ being declared before data_ and size_: the vector is moved in first, then its
// buffer is measured.
FileBytes::FileBytes(std::vector<unsigned char> bytes)
    : held_(std::move(bytes)), data_(held_.data()), size_(held_.size()) {}

FileBytes::FileBytes(const unsigned char* mappedData, size_t size)
    : data_(mappedData), size_(size), mapped_(true) {}

FileBytes::~FileBytes() {
#ifndef __EMSCRIPTEN__
    if (mapped_) {
        ::munmap(const_cast<unsigned char*>(data_), size_);
    }
#endif
}

namespace {

std::shared_ptr<const FileBytes> ReadWhole(const std::string& path, size_t maxBytes,
                                           std::string& error) {
    std::string text;
    if (!FileReader::Read(path, maxBytes, text, error)) {
        return nullptr;
    }
    return std::make_shared<const FileBytes>(std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace

std::shared_ptr<const FileBytes> FileBytes::Open(const std::string& path, size_t maxBytes,
                                                 std::string& error) {
#ifdef __EMSCRIPTEN__
    return ReadWhole(path, maxBytes, error);
#else
    // Checked before opening, as FileReader does: opening a named pipe would wait for a writer.
    struct stat info {};
    // An empty file takes this path because mmap rejects a length of zero; the result is then a
    // non-null object of size 0.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
        return ReadWhole(path, maxBytes, error);  // its one line says what is wrong
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return nullptr;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
        ::close(fd);
        return ReadWhole(path, maxBytes, error);
    }
    // A file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        error = path + ": is larger than " + std::to_string(maxBytes) + " bytes";
        return nullptr;
    }
    const auto size = static_cast<size_t>(info.st_size);
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (mapping == MAP_FAILED) {
        return ReadWhole(path, maxBytes, error);
    }
    // Uses new because make_shared can't reach the private constructor.
    return std::shared_ptr<const FileBytes>(
        new FileBytes(static_cast<const unsigned char*>(mapping), size));
#endif
}

}  // namespace engine
