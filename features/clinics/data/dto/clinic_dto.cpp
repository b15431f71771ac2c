/*
 * Decodes one hospital object by its capitalised keys and maps it onto a place of the clinics
 * kind. The two coordinate texts go to placeEntity, HospName becomes the name, and the other texts
 * are copied one to one.
 */
#include "features/clinics/data/dto/clinic_dto.h"

#include "features/offices/data/office_dto.h"

ClinicDto ClinicDto::fromJson(const json::value& v) {
    using namespace place_json;
    const json::object& o = object(v);
    ClinicDto d;
    d.longitude = text(o, "Longitude");
    d.latitude = text(o, "Latitude");
    d.medRiskName = text(o, "MedRiskName");
    d.hospName = text(o, "HospName");
    d.addr = text(o, "Addr");
    d.phone = text(o, "Phone");
    d.franchPrc = text(o, "FranchPrc");
    d.url = text(o, "Url");
    return d;
}

MapEntity ClinicDto::toEntity() const {
    // One shared text for every place of the list.
    static const QString kind = QString::fromLatin1(MapEntity::kClinics);
    MapEntity e = place_json::placeEntity(kind, longitude, latitude);
    e.name = hospName;
    e.address = addr;
    e.phone = phone;
    e.medRiskName = medRiskName;
    e.franchPrc = franchPrc;
    e.url = url;
    return e;
}
