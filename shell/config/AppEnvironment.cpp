/*
 * Sets up and holds the state that one run shares: its folders, session name, journal and picture
 * counter. The constructor settles the temporary folder, on which the journal path and the picture
 * names are built; SetSessionName then derives the journal path, and the journal calls go on to
 * the SessionJournal if there is one. The destructor undoes this by deleting pictures and journal.
 * The picture counters are atomic, while the other fields have no locking here.
 */
#include "shell/config/AppEnvironment.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

#include "platform/CVFile.h"
#include "platform/Utf16.h"
#include "shell/config/PrivateFolder.h"
#include "shell/config/UserFolders.h"
#include "shell/journal/JournalLock.h"

namespace {

// Borrowed, not owned: whoever installs the environment keeps it alive for as long as
// Environment() is called.
AppEnvironment* installed = nullptr;

constexpr std::array<std::string_view, 4> kPictureExtensions = {".bmp", ".gif", ".jpg", ".png"};

std::u16string FolderOfFile(const std::string& file) {
    const size_t slash = file.rfind('/');
    // The slash is kept so that a file name can be appended directly: "/opt/app/editor" gives
    // "/opt/app/".
    return slash == std::string::npos ? std::u16string() : Utf8ToUtf16(file.substr(0, slash + 1));
}

// The session's temporary folder, or a fresh private one when that cannot be had safely.
std::string MakeTempFolder(const EnvironmentSetup& setup, bool& fresh) {
    fresh = false;
    if (!setup.stateBase.empty()) {
        const std::string own = setup.stateBase + "/velmora/";
        const std::string versioned = own + setup.version.Format('.') + "/";
        // The outer folder comes first because the versioned one lies inside it. If either is not
        // ready, the fresh folder below is used.
        if (EnsurePrivateFolder(own) == FolderCheck::kReady &&
            EnsurePrivateFolder(versioned) == FolderCheck::kReady) {
            return versioned;
        }
    }
    std::string folder = MakeFreshPrivateFolder(setup.tmpBase);
    // Without a folder the flag stays false, so the destructor has nothing to remove.
    fresh = !folder.empty();
    return folder;
}

// The number of a picture file of the session's: prefix, a decimal number as the counter writes
// it (no leading zero), one of the picture extensions. -1 for any other name.
int64_t PictureNumber(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return -1;
    name.remove_prefix(prefix.size());
    for (const std::string_view extension : kPictureExtensions) {
        // A name that is nothing but the extension is passed over, so at least one character is
        // left for the number.
        if (name.size() <= extension.size() ||
            name.substr(name.size() - extension.size()) != extension) {
            continue;
        }
        const std::string_view digits = name.substr(0, name.size() - extension.size());
        // Ten digits are enough for the largest int32_t, 2147483647, and keep the sum below far
        // from overflowing an int64_t. "0" passes, "007" does not.
        if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return -1;
        int64_t number = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return -1;
            number = number * 10 + (c - '0');
        }
        return number;
    }
    return -1;
}

}  // namespace

EnvironmentSetup EnvironmentSetup::OfProcess() {
    return {ProgramFilePath(), StateBaseFolder(), TemporaryBaseFolder(), GetModuleFixedVersion()};
}

// programFileFolder_ copies programFolder_, which works because members are initialised in the
// order of their declaration; programFolder_ must stay declared first.
AppEnvironment::AppEnvironment(const EnvironmentSetup& setup,
                               std::unique_ptr<SessionJournal> journal)
    : programFolder_(FolderOfFile(setup.programFile)),
      programFileFolder_(programFolder_),
      journal_(std::move(journal)),
      version_(setup.version) {
    tempFolder_ = Utf8ToUtf16(MakeTempFolder(setup, tempFolderIsFresh_));
}

AppEnvironment::~AppEnvironment() {
    // The pictures go while the journal still holds the session name. Otherwise another session
    // could take the name and lose its own pictures here.
    DeleteTempImages();
    // Removed while still held, so that no other editor takes it for a journal left behind in
    // the moment between.
    DeleteJournal();
    CloseJournal();
    if (timingLogOn_ && timingLog_) timingLog_->Close();
    // A fresh folder is this run's alone; once empty it goes too.
    if (tempFolderIsFresh_) rmdir(Utf16ToUtf8(tempFolder_).c_str());
}

void AppEnvironment::SetSessionName(std::u16string name) {
    sessionName_ = std::move(name);
    // The path stays empty without a temporary folder, and DeleteJournal then does nothing.
    journalPath_ = tempFolder_.empty() ? std::u16string() : tempFolder_ + sessionName_ + u".log";
    if (journal_) journal_->SetFileName(journalPath_);
}

int AppEnvironment::IsGeneratedSession() const {
    return !sessionName_.empty() && sessionName_[0] == u'_' ? 1 : 0;
}

NameClaim AppEnvironment::ClaimJournalName(std::u16string_view sessionName, bool mustBeNew) {
    if (tempFolder_.empty()) return NameClaim::kFailed;
    std::u16string path = tempFolder_ + std::u16string(sessionName) + u".log";
    if (journal_) {
        // This points the journal at the candidate name but leaves sessionName_ and journalPath_
        // alone; SetSessionName has to follow once a name is claimed.
        journal_->SetFileName(path);
        return journal_->Claim(mustBeNew);
    }
    const std::string native = Utf16ToUtf8(path);
    if (!mustBeNew) {
        // Only a held journal is refused. Nothing is created and claimedJournalPath_ is not set,
        // so DeleteJournal will not remove a file accepted this way.
        return ProbeJournal(native) == JournalHold::kHeld ? NameClaim::kTaken : NameClaim::kClaimed;
    }
    // O_EXCL makes the test and the creation one step: of two editors trying the same name, one
    // gets EEXIST and has to choose another.
    const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? NameClaim::kTaken : NameClaim::kFailed;
    close(fd);
    claimedJournalPath_ = std::move(path);
    return NameClaim::kClaimed;
}

void AppEnvironment::SetJournal(std::unique_ptr<SessionJournal> journal) {
    journal_ = std::move(journal);
    // SetSessionName hands over the path from its side, so the two calls may come in either order.
    if (journal_ && !journalPath_.empty()) journal_->SetFileName(journalPath_);
}

int AppEnvironment::RestartJournal(const std::u16string& documentName) {
    if (!journalOn_ || !journal_) return 0;
    return journal_->Create(documentName) ? 1 : 0;
}

void AppEnvironment::CloseJournal() {
    if (journalOn_ && journal_) journal_->Close();
}

int AppEnvironment::DeleteJournal() {
    if (!journalOn_ || journalPath_.empty()) return 0;
    if (journal_) return journal_->Delete() ? 1 : 0;
    // Without a journal writer the only file of this session's is the one that claimed its name.
    if (journalPath_ != claimedJournalPath_) return 0;
    return unlink(Utf16ToUtf8(journalPath_).c_str()) == 0 ? 1 : 0;
}

int AppEnvironment::JournalOperation(EditorOperation& operation) {
    if (!journalOn_ || !journal_) return 0;
    return journal_->AppendRecord(operation, GetFormatVersion()) ? 1 : 0;
}

void AppEnvironment::BeginJournalBatch() {
    if (journal_) journal_->BeginBatch();
}

int AppEnvironment::EndJournalBatch() {
    // With no writer there was nothing to bring to disk, so this counts as success, whereas
    // JournalOperation returns 0 in that case.
    if (!journal_) return 1;
    return journal_->EndBatch() ? 1 : 0;
}

std::u16string AppEnvironment::MakeTempFilePrefix(bool withFolder) const {
    return (withFolder ? tempFolder_ : std::u16string()) + sessionName_ + u"~";
}

int32_t AppEnvironment::NextTempImage() {
    // A failed exchange reloads the current value and the limits are tested again, so two threads
    // never get the same number and the counter stops at INT32_MAX instead of overflowing.
    int32_t current = tempImageCount_.load();
    do {
        if (current < 0 || current == INT32_MAX) return -1;
    } while (!tempImageCount_.compare_exchange_weak(current, current + 1));
    // Raises the end unless another thread has already raised it further: after the numbers 4 and
    // 5 it is 6, whichever thread gets here first.
    int32_t end = handedOutEnd_.load();
    while (current + 1 > end && !handedOutEnd_.compare_exchange_weak(end, current + 1)) {
    }
    return current;
}

void AppEnvironment::SetTempImageCount(int32_t count) {
    // A count at or below the current one, a negative one included, changes nothing. handedOutEnd_
    // is left alone and moves only when NextTempImage gives out a number.
    int32_t current = tempImageCount_.load();
    while (count > current && !tempImageCount_.compare_exchange_weak(current, count)) {
    }
}

void AppEnvironment::DeleteTempImages() {
    const int32_t count = handedOutEnd_.load();
    if (count <= 0 || sessionName_.empty() || tempFolder_.empty()) return;
    DIR* folder = opendir(Utf16ToUtf8(tempFolder_).c_str());
    if (!folder) return;
    // Listing the folder costs what the folder holds, whatever the counter says.
    const std::string prefix = Utf16ToUtf8(MakeTempFilePrefix(false));
    while (const dirent* entry = readdir(folder)) {
        const int64_t number = PictureNumber(entry->d_name, prefix);
        // With an end of 3, picture 2 is removed and picture 3 stays. Going through the open
        // folder's descriptor keeps the deletion in the folder being listed.
        if (number >= 0 && number < count) unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

std::u16string AppEnvironment::GetFileVersionString() const {
    return Utf8ToUtf16(version_.Format('.'));
}

std::u16string AppEnvironment::GetVersionText() const {
    return u"Version ZEMEditor " + GetFileVersionString() + u" " + GetEditionText() + u" Lang: " +
           languageName_;
}

void AppEnvironment::WriteTimingLine(std::u16string_view text) {
    if (!timingLogOn_ || !timingLog_) return;
    timeval now{};
    gettimeofday(&now, nullptr);
    // The time written is UTC, not local time.
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    const std::string line = FormatTimingLine(text, utc.tm_hour, utc.tm_min, utc.tm_sec,
                                              static_cast<int>(now.tv_usec / 1000));
    timingLog_->Write(line.data(), static_cast<int64_t>(line.size()));
}

std::string FormatTimingLine(std::u16string_view text, int hour, int minute, int second,
                             int milliseconds) {
    std::string line;
    for (const char16_t unit : text) line += static_cast<char>(unit & 0xFF);
    // The numbers are not padded: 457 milliseconds are written as 45, and 50 as 5.
    line += " - " + std::to_string(hour) + " : " + std::to_string(minute) + " : " +
            std::to_string(second) + " : " + std::to_string(milliseconds / 10) + "\n";
    return line;
}

AppEnvironment& Environment() {
    return *installed;
}

void SetEnvironment(AppEnvironment* environment) {
    installed = environment;
}
