#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Whole-content reads and writes on an open file descriptor, for the writers that must know
// the system's reason when a step fails.

// Writes every byte of bytes from the descriptor's position on, retrying short and interrupted
// writes; returns 0 or the errno value of the write that failed.
int WriteAll(int fd, QByteArrayView bytes);

// The whole content of the file open at fd, read from its start whatever the descriptor's
// position; returns 0 or the errno value of the step that failed (ENOMEM for a content that
// does not fit in memory).
int ReadAll(int fd, QByteArray& bytes);
