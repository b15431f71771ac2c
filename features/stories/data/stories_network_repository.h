#pragma once

#include "features/stories/data/stories_api.h"
#include "features/stories/domain/stories_repository.h"

#include <memory>

class StoriesNetworkRepository : public StoriesRepository {
public:
    // `baseUrl`: root of the personal-account server, where the story pictures are kept.
    StoriesNetworkRepository(std::shared_ptr<StoriesApi> api, QString baseUrl)
        : m_api(std::move(api)), m_baseUrl(std::move(baseUrl)) {}
    QCoro::Task<QList<StoriesEntity>> fetchStories(QString lang) override;
    // The stories under "data", their pictures on `baseUrl`.
    static QList<StoriesEntity> readStories(const HttpResponse& response, const QString& baseUrl);

private:
    std::shared_ptr<StoriesApi> m_api;
    QString m_baseUrl;
};
