#pragma once

// The element type codes: what GetType answers and what insert requests name. The same numbers
// are stored in caret snapshots and read by the converters, so they never change.
namespace ElementType {

constexpr int kFraction = 1;
// An insert command only: builds a fraction whose caret starts in the denominator.
constexpr int kFractionAtDenominator = 2;
constexpr int kPower = 3;
constexpr int kIndex = 4;
constexpr int kPowerIndex = 5;
constexpr int kRoot = 6;
constexpr int kNRoot = 7;
constexpr int kBrackets = 8;
constexpr int kAbs = 9;
constexpr int kSystem = 10;
constexpr int kSystemBracket = 11;
constexpr int kMatrix = 12;
constexpr int kSeriesTable = 13;
constexpr int kSequence = 14;
constexpr int kSymbol = 15;
constexpr int kLogarithm = 16;
constexpr int kLog = 17;
constexpr int kLn = 18;
constexpr int kSin = 19;
constexpr int kCos = 20;
constexpr int kTan = 21;
constexpr int kCot = 22;
constexpr int kSec = 23;
constexpr int kCosec = 24;
constexpr int kArcsin = 25;
constexpr int kArccos = 26;
constexpr int kArctan = 27;
constexpr int kArccot = 28;
constexpr int kArcsec = 29;
constexpr int kArccsc = 30;
constexpr int kDefFunc = 31;
constexpr int kLimit = 32;
constexpr int kSumma = 33;
constexpr int kInterUnion = 34;
constexpr int kIntegral = 35;
constexpr int kVector = 36;
constexpr int kArrow = 37;
constexpr int kUpDownSequence = 38;
constexpr int kLines = 39;

constexpr int kFirst = kFraction;
constexpr int kLast = kLines;

}  // namespace ElementType
