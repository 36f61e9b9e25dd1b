#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A vector whose first `N` elements live inside the object: a list that is nearly always that
// short (in the game, a word's synonym pictures: usually one empty name) costs no allocation. Contiguous
// like std::vector; growing, moving or erasing invalidates iterators. Moving a list held inside
// the object moves its elements.
template <class T, std::size_t N>
class SmallVector {
    static_assert(N > 0);
    static_assert(std::is_nothrow_move_constructible_v<T>, "moving elements between buffers must not throw");

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() noexcept {}
    SmallVector(std::initializer_list<T> items) { copyFrom(items.begin(), items.end(), items.size()); }
    SmallVector(const SmallVector& other) { copyFrom(other.begin(), other.end(), other.size()); }
    SmallVector(SmallVector&& other) noexcept { takeFrom(other); }
    SmallVector& operator=(const SmallVector& other) {
        if (this != &other) {
            SmallVector copy(other);
            reset();
            takeFrom(copy);
        }
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    ~SmallVector() { reset(); }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    size_type size() const noexcept { return size_; }
    size_type capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    T& operator[](size_type i) { return data_[i]; }
    const T& operator[](size_type i) const { return data_[i]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(size_type n) {
        if (n > capacity_) moveTo(n);
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // Built before moving, so that an argument referring to an element stays valid.
            T value(std::forward<Args>(args)...);
            moveTo(2 * capacity_);
            ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
        } else {
            ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        }
        return data_[size_++];
    }
    // Inserts before `pos`; the elements after it move up by one.
    template <class... Args>
    iterator emplace(const_iterator pos, Args&&... args) {
        const auto at = pos - data_;
        emplace_back(std::forward<Args>(args)...);
        std::rotate(data_ + at, data_ + size_ - 1, data_ + size_);
        return data_ + at;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back() noexcept { std::destroy_at(data_ + --size_); }
    void resize(size_type n) {
        if (n <= size_) {
            std::destroy(data_ + n, data_ + size_);
            size_ = n;
            return;
        }
        reserve(n);
        while (size_ < n) emplace_back();
    }
    void clear() noexcept {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }

    friend bool operator==(const SmallVector& a, const SmallVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    // Same elements in the same order as a std::vector.
    template <class U, class A>
    friend bool operator==(const SmallVector& a, const std::vector<U, A>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* inlineData() noexcept { return std::launder(reinterpret_cast<T*>(inline_)); }
    bool isInline() const noexcept { return data_ == reinterpret_cast<const T*>(inline_); }

    template <class It>
    void copyFrom(It first, It last, size_type n) {
        try {
            reserve(n);
            for (; first != last; ++first) emplace_back(*first);
        } catch (...) {
            reset();
            throw;
        }
    }
    // Moves the elements to a new heap buffer of `n` places.
    void moveTo(size_type n) {
        T* fresh = std::allocator<T>().allocate(n);
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        if (!isInline()) std::allocator<T>().deallocate(data_, capacity_);
        data_ = fresh;
        capacity_ = n;
    }
    // Empty again, with the inline places.
    void reset() noexcept {
        clear();
        if (!isInline()) std::allocator<T>().deallocate(data_, capacity_);
        data_ = inlineData();
        capacity_ = N;
    }
    // Takes `other`'s elements (its buffer when on the heap); `other` is left empty.
    void takeFrom(SmallVector& other) noexcept {
        if (other.isInline()) {
            std::uninitialized_move(other.data_, other.data_ + other.size_, data_);
            size_ = other.size_;
            other.clear();
            return;
        }
        data_ = other.data_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        other.data_ = other.inlineData();
        other.size_ = 0;
        other.capacity_ = N;
    }

    alignas(T) unsigned char inline_[N * sizeof(T)];
    T* data_ = inlineData();
    size_type size_ = 0;
    size_type capacity_ = N;
};

}  // namespace engine
