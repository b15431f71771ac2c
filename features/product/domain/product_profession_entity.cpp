/*
 * Reads the bundled professions file and decodes it into the profession list, throwing when the
 * file cannot be opened. It also registers that reader with the decoder registry under its name.
 */
#include "features/product/domain/product_profession_entity.h"

#include "foundation/utils/decoder_registry.h"

#include <QFile>

#include <stdexcept>

QList<ProductProfessionEntity> ProductProfessionEntity::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the asset " + path.toStdString());
    return fromJson<QList<ProductProfessionEntity>>(parseJson(file.readAll()));
}
MARLEVO_DECODER(decoder_registry::bundledContent<QList<ProductProfessionEntity>>("ProductProfessionEntity::read"))
