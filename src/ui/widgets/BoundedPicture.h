#pragma once

#include <QByteArray>
#include <QImage>

// Decodes picture bytes no larger than a `side` × `side` square fitted by
// `mode` (KeepAspectRatio: the long side; KeepAspectRatioByExpanding: the
// short side). Where the format allows it the reader decodes straight at that
// size, so a large photograph never sits in memory at full resolution; never
// enlarges. A null image when the bytes are no picture.
QImage decodeBoundedPicture(const QByteArray &bytes, int side,
                            Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
