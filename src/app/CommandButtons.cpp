#include "app/CommandButtons.h"

namespace {

// The hint id of a command: its code's decimal digits read as hexadecimal.
int HintOf(int code) {
    return QString::number(code).toInt(nullptr, 16);
}

CommandGroupSpec Group(const char* name, std::initializer_list<std::pair<int, int>> ranges) {
    CommandGroupSpec group{QString::fromLatin1(name), {}};
    for (const auto& [from, to] : ranges) {
        for (int code = from; code <= to; code += 10) {
            int number = code % 1000;
            // The line buttons after Line100Button are numbered on without the unused code 2110.
            if (group.name == QLatin1String("Line") && code > 2110) number -= 10;
            const QString digits = number == 0 ? QStringLiteral("00") : QString::number(number);
            group.buttons.push_back({group.name + digits + QStringLiteral("Button"), code, HintOf(code)});
        }
    }
    return group;
}

std::vector<CommandGroupSpec> MakeGroups() {
    std::vector<CommandGroupSpec> groups = {
        Group("Point", {{1000, 1060}}),
        Group("Line", {{2000, 2100}, {2120, 2160}}),
        Group("Circle", {{3000, 3120}}),
        Group("Sym", {{4000, 4080}}),
        Group("Dim", {{5000, 5120}, {5150, 5190}}),
        Group("Text", {{6000, 6100}, {6120, 6130}, {6150, 6150}}),
        Group("Edit", {{7000, 7170}}),
        Group("Move", {{8000, 8190}}),
        Group("Calc", {{9000, 9060}}),
    };
    // Two circle commands have hints apart from the scheme.
    for (CommandButtonSpec& b : groups[2].buttons) {
        if (b.code == 3110) b.hintId = 0x3200;
        if (b.code == 3120) b.hintId = 0x3300;
    }
    return groups;
}

} // namespace

const std::vector<CommandGroupSpec>& CommandButtonGroups() {
    static const std::vector<CommandGroupSpec> groups = MakeGroups();
    return groups;
}
