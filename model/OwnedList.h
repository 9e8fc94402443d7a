#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// An ordered sequence of owned objects, handed out as plain pointers that stay valid until the object is removed
// or the list is cleared. Copying the list copies every object. Objects are deleted from the last to the first.
template <class T>
class COwnedList {
public:
    COwnedList() = default;
    COwnedList(const COwnedList& other) { CopyFrom(other); }
    COwnedList& operator=(const COwnedList& other)
    {
        if (this != &other) {
            DeleteAll();
            CopyFrom(other);
        }
        return *this;
    }
    ~COwnedList() { DeleteAll(); }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_items.size()); }
    T* GetAt(uint32_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    // Position of the object in the list, or -1 when it is not in it.
    template <class U>
    int IndexOf(const U* item) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (item && m_items[i].get() == item)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The list's own object behind a pointer handed out, or null when it is not in the list.
    template <class U>
    T* Find(const U* item) const
    {
        const int index = IndexOf(item);
        return index < 0 ? nullptr : m_items[static_cast<size_t>(index)].get();
    }

    template <class Pred>
    T* FindIf(Pred pred) const
    {
        const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return pred(*p); });
        return it == m_items.end() ? nullptr : it->get();
    }

    T* Append(std::unique_ptr<T> item) { return Insert(GetCount(), std::move(item)); }
    T* Insert(uint32_t index, std::unique_ptr<T> item)
    {
        T* raw = item.get();
        m_items.insert(m_items.begin() + std::min<size_t>(index, m_items.size()), std::move(item));
        return raw;
    }

    // Puts item in place of the object at index (index < GetCount()) and gives the old one back to the caller.
    std::unique_ptr<T> Replace(uint32_t index, std::unique_ptr<T> item)
    {
        std::swap(m_items[index], item);
        return item;
    }

    // Removes and deletes the object; later objects move up. False when it is not in the list.
    template <class U>
    bool Delete(const U* item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        m_items.erase(m_items.begin() + index);
        return true;
    }

    void DeleteAll()
    {
        while (!m_items.empty())
            m_items.pop_back();
    }

private:
    void CopyFrom(const COwnedList& other)
    {
        for (const auto& item : other.m_items)
            m_items.push_back(std::make_unique<T>(*item));
    }

    std::vector<std::unique_ptr<T>> m_items;
};
