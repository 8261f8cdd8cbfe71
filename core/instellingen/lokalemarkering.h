#pragma once

// Marks this workstation keeps in a small INI file of its settings folder, written at once so
// that a restart or a crash keeps them: one key per mark in a section.

#include <QString>

// Sets (value "1") or removes a key and writes the file atomically; true when the file holds
// what was asked. A file that exists but can't be read is never overwritten.
bool ZetLokaleMarkering(const QString &pad, const QString &sectie, const QString &sleutel,
                        bool aanwezig);
