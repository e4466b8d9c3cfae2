#pragma once

// A track-back recorder and reader for the quit route's tests: every fix offered while the write
// flag is up and the file open goes to the file as one "latitude longitude" line.

#include "map/WayOutRecorder.h"
#include "navdata/Track.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <string>

namespace korv::test {

class WayOutFake : public WayOutRecorder {
public:
    bool open(const QString& path) override {
        close();
        ++opens;
        file_.setFileName(path);
        return file_.open(QIODevice::Append | QIODevice::Text);
    }
    void close() override {
        if (file_.isOpen())
            file_.close();
    }
    void setWriteFlag(bool on) override { flag = on; }

    void offer(const GeoPoint& fix) {
        if (!flag || !file_.isOpen())
            return;
        char line[80];
        std::snprintf(line, sizeof line, "%.12f %.12f\n", fix.latitude.value, fix.longitude.value);
        file_.write(line);
        file_.flush();
    }

    static bool load(const QString& path, Track& into) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        while (!f.atEnd()) {
            double lat = 0;
            double lon = 0;
            if (std::sscanf(f.readLine().constData(), "%lf %lf", &lat, &lon) != 2)
                return false;
            RoutePoint p;
            p.data.position.set(lat, lon);
            into.add(p);
        }
        return true;
    }

    bool flag = false;
    int opens = 0;

private:
    QFile file_;
};

} // namespace korv::test
