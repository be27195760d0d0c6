#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Editor {

// The symbol that ends a paragraph, and the placeholder an embedded object stands on.
constexpr char16_t kParagraphEnd = 13;
constexpr char16_t kObjectPlaceholder = 0;

// One symbol of a paragraph block: a character, a paragraph end or an object placeholder.
struct TextSymbol {
    char16_t code = 0;
    // Bidirectional level; bit 0 set means right to left.
    int32_t level = 0;
    friend bool operator==(const TextSymbol&, const TextSymbol&) = default;
};

// The symbols of a paragraph block, held with a gap at the place of the last edit: typing or
// deleting there moves only the symbols between it and the place edited before, not the rest of
// a block that may hold a whole paper. Indexed like a vector; the gap never shows. It also
// counts the paragraph ends before a position, from the position counted last.
class SymbolBuffer {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TextSymbol;
        using difference_type = std::ptrdiff_t;
        using pointer = const TextSymbol*;
        using reference = const TextSymbol&;

        const_iterator() = default;
        const_iterator(const SymbolBuffer* buffer, size_t index) : buffer_(buffer), index_(index) {}
        reference operator*() const { return (*buffer_)[index_]; }
        pointer operator->() const { return &(*buffer_)[index_]; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --index_;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        const SymbolBuffer* buffer_ = nullptr;
        size_t index_ = 0;
    };

    SymbolBuffer() = default;
    // Takes the symbols over, with no gap: a block read from a file is often never edited.
    explicit SymbolBuffer(std::vector<TextSymbol> symbols)
        : data_(std::move(symbols)), gapStart_(data_.size()) {}
    SymbolBuffer& operator=(std::vector<TextSymbol> symbols) {
        data_ = std::move(symbols);
        gapStart_ = data_.size();
        gapLength_ = 0;
        ForgetCount();
        return *this;
    }

    size_t size() const { return data_.size() - gapLength_; }
    bool empty() const { return size() == 0; }
    const TextSymbol& operator[](size_t i) const { return data_[Slot(i)]; }
    void Set(size_t i, const TextSymbol& symbol) {
        KeepCountBefore(i);
        data_[Slot(i)] = symbol;
    }
    // How many paragraph ends stand before pos (at most the size).
    int ParagraphEndsBefore(size_t pos) const {
        pos = std::min(pos, size());
        if (pos >= countedTo_) {
            endsCounted_ += CountParagraphEnds(countedTo_, pos);
        } else {
            endsCounted_ -= CountParagraphEnds(pos, countedTo_);
        }
        countedTo_ = pos;
        return endsCounted_;
    }
    int CountParagraphEnds(size_t from, size_t to) const {
        return static_cast<int>(std::count_if(
            begin() + static_cast<std::ptrdiff_t>(from), begin() + static_cast<std::ptrdiff_t>(to),
            [](const TextSymbol& s) { return s.code == kParagraphEnd; }));
    }
    const TextSymbol& front() const { return (*this)[0]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void clear() {
        data_.clear();
        gapStart_ = 0;
        gapLength_ = 0;
        ForgetCount();
    }
    template <typename It>
    void assign(It first, It last) {
        data_.assign(first, last);
        gapStart_ = data_.size();
        gapLength_ = 0;
        ForgetCount();
    }
    void push_back(const TextSymbol& symbol) { insert(size(), &symbol, &symbol + 1); }
    // Inserts [first, last) before index pos.
    template <typename It>
    void insert(size_t pos, It first, It last) {
        const size_t n = static_cast<size_t>(std::distance(first, last));
        if (n == 0) return;
        KeepCountBefore(pos);
        OpenGapAt(pos, n);
        std::copy(first, last, data_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
        gapStart_ += n;
        gapLength_ -= n;
    }
    // Removes the symbols [first, last).
    void erase(size_t first, size_t last) {
        if (first >= last) return;
        KeepCountBefore(first);
        MoveGapTo(first);
        gapLength_ += last - first;
    }
    void resize(size_t n) {
        if (n < size()) {
            erase(n, size());
        } else {
            const std::vector<TextSymbol> added(n - size());
            insert(size(), added.begin(), added.end());
        }
    }
    // The symbols as one plain array, for writing them out.
    std::vector<TextSymbol> ToVector() const { return std::vector<TextSymbol>(begin(), end()); }

private:
    size_t Slot(size_t i) const { return i < gapStart_ ? i : i + gapLength_; }

    // The count stays true for the symbols before a change at pos.
    void KeepCountBefore(size_t pos) {
        if (pos < countedTo_) ParagraphEndsBefore(pos);
    }
    void ForgetCount() {
        countedTo_ = 0;
        endsCounted_ = 0;
    }

    void MoveGapTo(size_t pos) {
        const auto at = [this](size_t i) { return data_.begin() + static_cast<std::ptrdiff_t>(i); };
        if (pos < gapStart_) {
            std::move_backward(at(pos), at(gapStart_), at(gapStart_ + gapLength_));
        } else if (pos > gapStart_) {
            std::move(at(gapStart_ + gapLength_), at(pos + gapLength_), at(gapStart_));
        }
        gapStart_ = pos;
    }

    // Puts a gap of at least n at pos, growing the store by half when the gap is too small: a
    // block typed or read to millions of symbols is copied a few times over, not dozens.
    void OpenGapAt(size_t pos, size_t n) {
        if (gapLength_ >= n) {
            MoveGapTo(pos);
            return;
        }
        const size_t count = size();
        const size_t gap = n + std::max<size_t>(count / 2, 64);
        std::vector<TextSymbol> grown(count + gap);
        std::copy(begin(), begin() + static_cast<std::ptrdiff_t>(pos), grown.begin());
        std::copy(begin() + static_cast<std::ptrdiff_t>(pos), end(),
                  grown.begin() + static_cast<std::ptrdiff_t>(pos + gap));
        data_ = std::move(grown);
        gapStart_ = pos;
        gapLength_ = gap;
    }

    // The symbols with the gap [gapStart_, gapStart_ + gapLength_) among them.
    std::vector<TextSymbol> data_;
    size_t gapStart_ = 0;
    size_t gapLength_ = 0;
    // The paragraph ends in [0, countedTo_).
    mutable size_t countedTo_ = 0;
    mutable int endsCounted_ = 0;
};

}  // namespace Editor
