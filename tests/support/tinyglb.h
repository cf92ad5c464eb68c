#pragma once
// A binary glTF model made by the tests: one flat square of the given colour
// (side 2, centred on the origin, facing +z, double-sided, rough and not
// metallic), in the smallest file the format allows.

#include <QByteArray>
#include <QColor>
#include <QtEndian>

namespace zt {
namespace test {

inline QByteArray tinyGlb(const QColor &colour)
{
    const float positions[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
    QByteArray bin(reinterpret_cast<const char *>(positions), int(sizeof positions));
    QByteArray json = QStringLiteral(
                          "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
                          "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},"
                          "\"material\":0}]}],\"materials\":[{\"doubleSided\":true,\"pbrMetallicRoughness\":"
                          "{\"baseColorFactor\":[%1,%2,%3,1],\"metallicFactor\":0,\"roughnessFactor\":1}}],"
                          "\"buffers\":[{\"byteLength\":%4}],\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,"
                          "\"byteLength\":%4}],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":6,"
                          "\"type\":\"VEC3\",\"min\":[-1,-1,0],\"max\":[1,1,0]}]}")
                          .arg(colour.redF())
                          .arg(colour.greenF())
                          .arg(colour.blueF())
                          .arg(bin.size())
                          .toUtf8();
    while (json.size() % 4)
        json.append(' ');
    while (bin.size() % 4)
        bin.append('\0');
    auto u32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    QByteArray glb;
    glb += u32(0x46546C67u); // "glTF"
    glb += u32(2);
    glb += u32(quint32(12 + 8 + json.size() + 8 + bin.size()));
    glb += u32(quint32(json.size())) + u32(0x4E4F534Au) + json;
    glb += u32(quint32(bin.size())) + u32(0x004E4942u) + bin;
    return glb;
}

} // namespace test
} // namespace zt
