#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formula/interface/ElementType.h"
#include "formula/interface/MEObject.h"

// Where formula elements come from: the tag byte that opens a stored element record, the type
// code of an insert request, and the keys that a row turns into an insert request. Every element
// class joins the tables in one place (RegisterElementClasses); a tag, type code or key that no
// class has joined makes nothing.
class ElementFactory {
public:
    // An empty element of the class, which its record's Load then fills.
    using MakeForRecord = std::unique_ptr<MEObject> (*)(MEObject* parent);
    // The element an insert request names, read from the request's fields.
    using MakeForRequest = std::unique_ptr<MEObject> (*)(MEObject* parent,
                                                         const MEObjectParameter& request);
    // Moves the caret of the row into the element that was just inserted at the row's caret
    // and pastes the elements cut from the selection into the part that receives them.
    using Enter = void (*)(MESequence& row, MEObject& element, const MEObjectParameter& request,
                           ElementList& cut);

    // The factory with every element class registered; made on first use.
    static const ElementFactory& Instance();

    void AddRecordTag(uint8_t tag, MakeForRecord make);
    // Without an enter step the element is entered the common way (EnterFirstPart).
    void AddTypeCode(int typeCode, MakeForRequest make, Enter enter = nullptr);
    // A key that, typed plain in a row, builds the element of the type code and kind around the
    // selection, as '(' builds round brackets.
    void AddKey(char16_t key, int typeCode, uint16_t kind = 0);

    // Null when no class has the tag.
    std::unique_ptr<MEObject> MakeByTag(uint8_t tag, MEObject* parent) const;
    bool CanBuild(int typeCode) const;
    // The element an insert request names, not yet in any row; null when the type code makes
    // nothing.
    std::unique_ptr<MEObject> MakeByType(const MEObjectParameter& request, MEObject* parent) const;
    // The insert request of a key typed plain in a row, when a class has joined it.
    std::optional<MEObjectParameter> RequestForKey(char16_t key) const;
    // Makes the element of the request with the row as parent, inserts it at the row's caret
    // (the caret index stays on it) and enters it. Null when the type code makes nothing, or
    // when the element's parts would lie too deep to hold anything.
    MEObject* Build(MESequence& row, const MEObjectParameter& request, ElementList& cut) const;

    // The common way into a new element: the row moves right, which enters the element's first
    // part at its start, and the element pastes the cut elements there.
    static void EnterFirstPart(MESequence& row, MEObject& element, const MEObjectParameter& request,
                               ElementList& cut);

private:
    struct Builder {
        MakeForRequest make = nullptr;
        Enter enter = nullptr;
    };

    struct KeyRequest {
        char16_t key;
        int typeCode;
        uint16_t kind;
    };

    std::array<MakeForRecord, 256> byTag_{};
    std::array<Builder, ElementType::kLast + 1> byType_{};
    std::vector<KeyRequest> keys_;
};

// Adds every element class to the factory's tables.
void RegisterElementClasses(ElementFactory& factory);
