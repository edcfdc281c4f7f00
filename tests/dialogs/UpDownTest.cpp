#include "dialogs/UpDown.h"
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

// Each step starts from the number in the box, brought within the range; a box without a
// number steps from the value last written.
TEST(UpDown, StepsFromTheBoxWithinTheRange)
{
    const struct {
        const char* strBox;
        bool bUp;
        const char* strAfter;
    } rows[] = {
        {"7", true, "8"}, {"7", false, "6"}, {"30", true, "30"}, {"0", false, "1"},
        {"99", false, "29"}, {"", true, "6"}, {"x", false, "4"}, {"-5", true, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.strBox) + (row.bUp ? " up" : " down"));
        QLineEdit box;
        UpDown spin(&box, 1, 30, 5);
        int lChanges = 0;
        spin.SetChangeHandler([&] { ++lChanges; });
        box.setText(row.strBox);
        row.bUp ? spin.UpButton()->click() : spin.DownButton()->click();
        EXPECT_EQ(box.text(), row.strAfter);
        EXPECT_EQ(spin.Value(), box.text().toInt());
        EXPECT_EQ(lChanges, 1);
    }
}
