#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Pages shaped to hit the readers' worst cases: long runs of numbers before a
// price, nested specification tables, thousands of pictures, rows, labelled
// items and object members, a large JSON-LD product. Each is built to about
// the size asked, so reading time can be compared with size.
namespace crafted {

struct Shape
{
    const char *name;
    QByteArray (*build)(qsizetype bytes);
};

const std::vector<Shape> &shapes();

} // namespace crafted
