#pragma once

#include "platform/LargeBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

// A growing array of plain records, for the tables that reach millions of entries. Its large blocks are
// remapped instead of copied as they grow (see GrowBlock), so growing never needs the old and the new
// block in memory at once. Added elements are value-initialised; the
// memory past size() is never touched. Throws std::bad_alloc when memory runs out.
template <class T> class RecordArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    RecordArray() = default;
    RecordArray(const RecordArray& other) { Append(other.data_, other.size_); }
    RecordArray(RecordArray&& other) noexcept { Swap(other); }
    RecordArray& operator=(const RecordArray& other) {
        if (this != &other) {
            clear();
            Append(other.data_, other.size_);
        }
        return *this;
    }
    RecordArray& operator=(RecordArray&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~RecordArray() { FreeBlock(data_, capacity_ * sizeof(T)); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& back() { return data_[size_ - 1]; }

    void reserve(size_t capacity) {
        if (capacity <= capacity_) return;
        void* grown = GrowBlock(data_, capacity_ * sizeof(T), capacity * sizeof(T));
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }
    // Grows by at least `block` elements and at least doubles when full.
    void GrowIfFull(size_t block) {
        if (size_ == capacity_) reserve(std::max(capacity_ + block, 2 * capacity_));
    }
    T& emplace_back() {
        GrowIfFull(1);
        return *new (data_ + size_++) T();
    }
    void push_back(const T& value) {
        const T copy = value; // value may lie in this array, which may move
        GrowIfFull(1);
        std::memcpy(static_cast<void*>(data_ + size_++), &copy, sizeof(T));
    }
    // Shrinking only: the elements from n on are dropped.
    void truncate(size_t n) { size_ = std::min(size_, n); }
    void clear() { size_ = 0; }

private:
    void Append(const T* values, size_t n) {
        reserve(size_ + n);
        if (n) std::memcpy(static_cast<void*>(data_ + size_), values, n * sizeof(T));
        size_ += n;
    }
    void Swap(RecordArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
