#include "platform/recordfile.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <vector>

namespace stelvane {

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const std::string& path) {
    close();
    path_ = path;
    const auto native = toNativePath(path);
    file_ = native.empty() ? nullptr : std::fopen(native.c_str(), "r+b");
    if (!file_) throw FileError("Cannot open file", path);
    position_ = 0;
}

void RecordFile::create(const std::string& path) {
    close();
    path_ = path;
    const auto native = toNativePath(path);
    file_ = native.empty() ? nullptr : std::fopen(native.c_str(), "w+b");
    if (!file_) throw FileError("Cannot create file", path);
    position_ = 0;
}

void RecordFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    position_ = 0;
}

void RecordFile::requireOpen() const {
    if (!file_) throw FileError("File not open", path_);
}

long RecordFile::count() const {
    requireOpen();
    std::fflush(file_);
    const long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    const long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size < 0 ? 0 : long(size / long(recordSize_));
}

void RecordFile::seek(long k) {
    requireOpen();
    if (k < 0) throw FileError("Seek before the start of file", path_);
    position_ = k;
}

void RecordFile::read(std::span<std::uint8_t> record) {
    requireOpen();
    if (record.size() != recordSize_) throw FileError("Wrong record size", path_);
    if (position_ >= count()) throw FileError("Read beyond end of file", path_);
    if (std::fseek(file_, position_ * long(recordSize_), SEEK_SET) != 0 ||
        std::fread(record.data(), 1, recordSize_, file_) != recordSize_)
        throw FileError("Cannot read file", path_);
    ++position_;
}

void RecordFile::write(std::span<const std::uint8_t> record) {
    requireOpen();
    if (record.size() != recordSize_) throw FileError("Wrong record size", path_);
    if (injectedFault(FileStep::Write) || std::fseek(file_, position_ * long(recordSize_), SEEK_SET) != 0 ||
        std::fwrite(record.data(), 1, recordSize_, file_) != recordSize_ || std::fflush(file_) != 0)
        throw FileError("Cannot write file", path_);
    ++position_;
}

} // namespace stelvane
