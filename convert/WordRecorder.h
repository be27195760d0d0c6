#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert/WordAutomation.h"

// A Word that keeps a log of every call made to it, one line a call ("Selection.TypeText(ab)",
// "Font.Size=12"; reads are not logged), and answers reads from what was set before. Font sizes are
// kept in half points, as Word keeps them. For tests: it may be told to fail at one call.
class WordRecorder : public WordApplication {
public:
    WordRecorder();
    ~WordRecorder() override;

    const std::vector<std::string>& Log() const { return log_; }
    // The call made when the log holds this many lines throws instead of being made; once.
    void FailAtCall(size_t index) { failAt_ = index; }
    void SetPageWidth(float points) { pageWidth_ = points; }

    WordDocument& AddDocument() override;
    WordSelection& Selection() override;
    void SetVisible(bool visible) override;
    int32_t Keyboard(int32_t language) override;

    // Logs one call; throws when it is the one that fails.
    void Record(std::string line);

private:
    class Parts;
    std::unique_ptr<Parts> parts_;
    std::vector<std::string> log_;
    size_t failAt_ = static_cast<size_t>(-1);
    float pageWidth_ = 595.3f;
    friend class Parts;
};

// Word's rounding of a font size to half points.
float RoundToHalfPoints(float points);
