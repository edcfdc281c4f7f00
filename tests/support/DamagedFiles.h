#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include "support/ChildProcess.h"
#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

// Every cut of each file, and thousands of copies with one to three bytes changed at random, are
// decoded small and at sizLarge in a child process: each is refused or decoded, never a crash or
// a read past the bytes (which the sanitizer build sees).
inline void ExpectDamageSurvived(const std::vector<QByteArray>& files,
                                 DecodedPicture (*decode)(const QByteArray&, const SizeAsked&), quint32 seed,
                                 const QSize& sizLarge)
{
    const ChildOutcome run = RunInChild([&] {
        QRandomGenerator random(seed);
        for (const QByteArray& file : files) {
            for (qsizetype n = 0; n < file.size(); ++n)
                decode(file.left(n), QSize(4, 4));
            for (int i = 0; i < 3000; ++i) {
                QByteArray changed = file;
                for (int k = 0; k < 1 + i % 3; ++k)
                    changed[random.bounded(int(changed.size()))] = char(random.bounded(256));
                decode(changed, QSize(4, 4));
                decode(changed, sizLarge);
            }
        }
        return 0;
    });
    EXPECT_TRUE(run.bExited && run.nCode == 0) << "code " << run.nCode;
}
