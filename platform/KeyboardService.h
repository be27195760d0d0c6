#pragma once

// The active keyboard layout, as far as the editor asks about it: the primary language of the
// layout and whether it types a complex (right-to-left or Thai) script. Switching layouts is
// not done on Linux: the editor never changes the user's keyboard as a side effect. Tests and
// the shell install their own service.
class KeyboardService {
public:
    // Primary language identifiers (the low 10 bits of a Windows language id).
    static constexpr int kEnglish = 0x09;
    static constexpr int kArabic = 0x01;
    static constexpr int kHebrew = 0x0D;
    static constexpr int kThai = 0x1E;

    virtual ~KeyboardService() = default;
    virtual int PrimaryLanguage() const = 0;
    bool IsComplexScript() const;
};

// A service that answers a fixed language; the default answers English.
class FixedKeyboardService : public KeyboardService {
public:
    explicit FixedKeyboardService(int language = kEnglish) : language_(language) {}
    int PrimaryLanguage() const override { return language_; }
    void SetPrimaryLanguage(int language) { language_ = language; }

private:
    int language_;
};

// The service in use; never null. Installing null puts the default back.
KeyboardService& Keyboard();
void SetKeyboardService(KeyboardService* service);
