/*
 * Collects output with its line ends converted and passes it to the device in large pieces. The
 * last piece leaves only through a final Flush, which the caller must make.
 */
#include "model/CrlfSink.h"

#include <cstring>

#include <QIODevice>

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}

void CrlfSink::Write(std::string_view bytes)
{
    if (m_failed)
        return;
    while (!bytes.empty()) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        if (!lf) {
            m_buffer.append(bytes);
            break;
        }
        const std::size_t n = static_cast<const char*>(lf) - bytes.data();
        m_buffer.append(bytes.substr(0, n));
        m_buffer.append("\r\n");
        bytes.remove_prefix(n + 1);
    }
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

bool CrlfSink::Flush()
{
    if (m_failed)
        return false;
    std::size_t done = 0;
    while (done < m_buffer.size()) {
        const qint64 n = m_device.write(m_buffer.data() + done, qint64(m_buffer.size() - done));
        if (n <= 0) {
            // The error is final: the rest of the buffer is dropped, and later calls do nothing.
            m_failed = true;
            break;
        }
        done += std::size_t(n);
    }
    m_buffer.clear();
    return !m_failed;
}
