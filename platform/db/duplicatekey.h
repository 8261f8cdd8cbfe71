#pragma once

#include <QSqlError>

// A statement the server refused because a unique key or index already holds its value: another
// workstation stored the same number or code first.
bool isDuplicateKey(const QSqlError &error);
