/*
 * Holds the toolbars as constant data and looks them up by resource number. The button lists are
 * literal ids or are put together by Run and Join at compile time, and kToolbars refers to them
 * through spans, so the lists must keep static storage. A palette names its anchor by position,
 * which ties its row to the order of kMainButtons or kFunctionButtons.
 */
#include "shell/commands/ToolbarTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The ids first, first + 1, ..., last.
template <int first, int last>
constexpr std::array<int, last - first + 1> Run() {
    // Both ends belong to the run: Run<41032, 41057>() gives 26 ids.
    std::array<int, last - first + 1> ids{};
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) ids[i] = first + i;
    return ids;
}

// The runs and lists one after the other.
template <size_t... sizes>
constexpr auto Join(const std::array<int, sizes>&... parts) {
    // The size is the sum of the part sizes, and the running position tells where the next part
    // goes: in kArrows the parts of 14, 4, 2 and 10 ids start at 0, 14, 18 and 20.
    std::array<int, (sizes + ...)> ids{};
    size_t at = 0;
    ((std::ranges::copy(parts, ids.begin() + at), at += parts.size()), ...);
    return ids;
}

// clang-format off
constexpr std::array kMainButtons = {
    40019, 0, 32801, 32802, 0, 32803, 32804, 32805, 0, 32806, 32807, 0, 32808, 32821, 32820,
    32822, 32900, 0, 32809, 32810, 32813, 0, 32823, 32824, 32825, 32826, 32835, 0, 32827, 40332,
    0, 32828, 32829, 32830, 32831, 32832, 0, 40319, 32839, 32834, 32836, 32837, 0, 40097, 40098,
    40103, 32840, 0, 40304, 40390, 40311, 32841};
// The palette with resource 143 is anchored at item 7 of this list, which is 40053, the separator
// at 3 being counted. Adding or removing an entry before it means changing that number too.
constexpr std::array kFunctionButtons = {
    33000, 33001, 33002, 0, 40050, 40051, 40052, 40053, 33010, 0, 33020, 0, 33011, 33012, 33014,
    33015, 32838, 0, 40355, 40356, 40357, 40358, 40320, 0, 33030, 40603, 40602, 33033};
constexpr std::array kTrigonometric = {
    40050, 40051, 40056, 40057, 40052, 40053, 40058, 40059, 40054, 40055, 40060, 40061};
constexpr std::array kSmallGreek = {
    40097, 40098, 40103, 40100, 40101, 40122, 40104, 40113, 40074, 40105, 40107, 40108, 40109,
    40110, 40120, 40111, 40112, 40114, 40115, 40086, 40116, 40117, 40102, 40106, 40099, 40121,
    40119, 40118};
constexpr std::array kCapitalGreek = {
    40065, 40066, 40071, 40068, 40069, 40090, 40072, 40081, 40073, 40075, 40076, 40077, 40078,
    40088, 40079, 40080, 40082, 40083, 40084, 40085, 40070, 40067, 40089, 40087};
constexpr auto kSmallStyle7 = Run<41032, 41057>();
constexpr auto kCapitalStyle7 = Run<41000, 41025>();
constexpr auto kCapitalStyle8 = Run<41200, 41225>();
constexpr std::array kSpecialLetters = {41309, 41310, 41311, 41320, 41321};
constexpr std::array kSymbols = {
    40304, 40311, 40312, 40306, 40326, 40325, 40345, 40336, 40337, 40323, 40340, 40341, 40324,
    40338, 40390, 40347, 40348, 40349, 40350, 40351, 40352, 40331, 40334, 40335, 40359, 40360,
    40361, 40362, 40363, 40364, 40310, 40366, 40367};
constexpr std::array kSums = {40400, 40403, 40402, 40405, 40406, 40407};
// One run of six ids and five runs of four, 26 buttons in all; the ids between the runs are left
// out.
constexpr auto kIntegrals = Join(Run<40408, 40413>(), Run<40420, 40423>(), Run<40430, 40433>(),
                                 Run<40440, 40443>(), Run<40450, 40453>(), Run<40460, 40463>());
constexpr auto kProducts = Join(Run<40480, 40485>(), Run<40490, 40495>(), Run<40500, 40505>(),
                                Run<40510, 40515>());
constexpr auto kRowsAndAccents = Join(
    std::array{40600, 40601, 40602, 40615, 40617, 40616, 40618, 40619, 40620},
    Run<40603, 40608>(), std::array{40613, 40614}, Run<40609, 40612>(),
    std::array{40621, 40622, 40623}, Run<41300, 41302>());
constexpr auto kArrows = Join(Run<40723, 40736>(), Run<40739, 40742>(), std::array{40737, 40738},
                              Run<40743, 40752>());
constexpr std::array kBrackets = {
    40770, 40771, 32808, 40777, 40778, 40776, 40773, 40774, 40775, 40779, 40760, 32821, 40762,
    40763, 40764, 40765, 40766};

using enum ToolbarImages;
constexpr int kMain = kMainToolbar;
constexpr int kFunc = kFunctionToolbar;

// Fields left out take the defaults of ToolbarSpec, so the first two rows have anchor toolbar 0
// and do not count as palettes. Item 18 of the main toolbar, for one, is 32809.
constexpr std::array kToolbars = {
    ToolbarSpec{110, 16, 16, kMainButtons, kModuleMain},
    ToolbarSpec{127, 36, 30, kFunctionButtons, kModuleFunction},
    ToolbarSpec{143, 49, 20, kTrigonometric, kModuleTrig, kFunc, 7, false, 3},
    ToolbarSpec{157, 16, 15, kSmallGreek, kOwn, kMain, 18, false, 4},
    ToolbarSpec{159, 16, 15, kCapitalGreek, kOwn, kMain, 18, true, 4},
    ToolbarSpec{190, 16, 15, kSmallStyle7, kOwn, kMain, 30, false, 4},
    ToolbarSpec{177, 16, 15, kCapitalStyle7, kOwn, kMain, 30, true, 4},
    ToolbarSpec{175, 16, 15, kCapitalStyle8, kOwn, kMain, 30, false, 4},
    ToolbarSpec{196, 16, 18, kSpecialLetters, kOwn, kMain, 30, false, 1},
    ToolbarSpec{161, 16, 15, kSymbols, kOwn, kMain, 28, false, 10},
    ToolbarSpec{171, 30, 30, kSums, kOwn, kMain, 25, false, 2},
    ToolbarSpec{173, 24, 30, kIntegrals, kOwn, kMain, 25, true, 5},
    ToolbarSpec{179, 40, 32, kProducts, kOwn, kMain, 35, true, 4},
    ToolbarSpec{181, 15, 25, kRowsAndAccents, kOwn, kMain, 25, false, 8},
    ToolbarSpec{183, 17, 17, kArrows, kOwn, kMain, 35, false, 5},
    ToolbarSpec{187, 16, 16, kBrackets, kOwn, kMain, 15, false, 6},
};
// clang-format on

}  // namespace

std::span<const ToolbarSpec> Toolbars() {
    return kToolbars;
}

const ToolbarSpec* FindToolbar(int resource) {
    // Compares the resource field alone and stops at the first match, so the numbers must stay
    // unique. The pointer leads into the static table and stays valid for the whole run.
    const auto found = std::ranges::find(kToolbars, resource, &ToolbarSpec::resource);
    return found == kToolbars.end() ? nullptr : &*found;
}
