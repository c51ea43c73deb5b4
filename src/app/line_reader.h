// A text file read line by line a slice at a time, so that a caller can
// read a large file in steps and show its progress between them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TLineReader {
 public:
  // Opens the file for reading; false (errno telling why) when it cannot be
  // opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // Reads about `bytes` more bytes and hands every whole line to `line`
  // (without its "\n"; a "\r" before it is left on), the last line of the
  // file also without a line end. True while there is more to read; false
  // once the file is read whole, was never opened, or a read failed
  // (Failed()).
  bool Read(std::size_t bytes, const std::function<void(std::string_view)>& line);

  // Bytes read so far and the file's size when it was opened.
  std::int64_t Position() const { return position_; }
  std::int64_t Size() const { return size_; }
  // A read failed; Error() is its errno.
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
  std::string pending_;  // the start of a line not yet ended
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  int error_ = 0;
  bool ended_ = false;
};
