// A handle on one item of the album tree. Handles are serial numbers that the tree never hands
// out twice, so a handle kept in a clipboard or a drag state can be asked whether its item is
// still alive (AlbumTree::IsAlive) instead of reaching freed memory. A default handle is null.
// Plain value; any thread may copy it, only the album's thread resolves it.
#pragma once

#include <cstdint>
#include <functional>

class TreeItemHandle {
public:
    constexpr TreeItemHandle() = default;
    constexpr explicit TreeItemHandle(std::uint64_t serial) : m_serial(serial) {}

    constexpr std::uint64_t serial() const { return m_serial; }
    constexpr bool isNull() const { return m_serial == 0; }
    constexpr explicit operator bool() const { return m_serial != 0; }

    friend constexpr bool operator==(TreeItemHandle a, TreeItemHandle b) = default;

private:
    std::uint64_t m_serial = 0;
};

template <>
struct std::hash<TreeItemHandle> {
    std::size_t operator()(TreeItemHandle h) const noexcept { return std::hash<std::uint64_t>()(h.serial()); }
};
