#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A file's bytes, read-only and shared. On the desktop the file is mapped, not read: pages
// come in from the file as they are first touched and the system may drop them again, so a
// large font costs resident memory only for the parts in use. Where there is no file mapping
// (the web page, whose files already live in memory) the bytes are read whole.
class FileBytes {
public:
    // Bytes held in memory (tests, fuzzing, files read whole).
    explicit FileBytes(std::vector<unsigned char> bytes);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // The regular file at `path`, at most `maxBytes` long. Null on failure, with `error` one
    // line naming the path as FileReader::Read gives it.
    static std::shared_ptr<const FileBytes> Open(const std::string& path, size_t maxBytes,
                                                 std::string& error);

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    // Whether the bytes are mapped from the file rather than held in memory.
    bool mapped() const { return mapped_; }

private:
    FileBytes(const unsigned char* mappedData, size_t size);

    std::vector<unsigned char> held_;
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace engine
