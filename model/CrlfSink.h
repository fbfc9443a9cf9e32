// Output of the album file: writes every LF as CR LF and every other byte (a lone CR included) as
// it is, the way the format's text mode wrote it. Buffers and remembers the first write error, so
// the caller checks once at the end. Owned by the writer for one save; any thread.
#pragma once

#include <string>
#include <string_view>

class QIODevice;

class CrlfSink {
public:
    explicit CrlfSink(QIODevice& device) : m_device(device) {}

    void Write(std::string_view bytes);
    // Writes out what is buffered; false once any write failed.
    bool Flush();
    bool Failed() const { return m_failed; }

private:
    QIODevice& m_device;
    std::string m_buffer;
    bool m_failed = false;
};
