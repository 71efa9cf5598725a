/*
 * Turns painting into a list: a QPainter begun on the device gets the private engine from
 * paintEngine(), and the text it draws reaches drawTextItem, which appends the string and its
 * place to Drawn. Shapes, pixmaps and images end in empty overrides. Drawn grows from one painting
 * to the next, since nothing here clears it, so Characters() covers them together unless the
 * caller empties the list.
 */
#pragma once

// A paint device that keeps the text a widget asks it to draw, and draws nothing. With it a test sees
// how much of a long text the painting code hands to the painter, not only what lands on the pixels.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTextItem>

#include <memory>

class TTextRecorder : public QPaintDevice {
public:
    struct TDrawn {
        QPointF At;
        QString Text;
    };

    explicit TTextRecorder(const QSize& size) : FSize(size), FEngine(std::make_unique<TEngine>(*this)) {}
    ~TTextRecorder() override = default;

    QList<TDrawn> Drawn;

    // The characters of every drawText put together.
    qsizetype Characters() const {
        qsizetype count = 0;
        for (const TDrawn& d : Drawn)
            count += d.Text.size();
        return count;
    }

    QPaintEngine* paintEngine() const override { return FEngine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return FSize.width();
        case PdmHeight:
            return FSize.height();
        // At 96 dots per inch a pixel is 25.4 / 96 mm, kept in integers as 254 / 960: a width of
        // 960 pixels gives 254 mm. This has to agree with the 96 reported for the DPI metrics
        // below.
        case PdmWidthMM:
            return FSize.width() * 254 / 960;
        case PdmHeightMM:
            return FSize.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(TTextRecorder& owner) : QPaintEngine(AllFeatures), FOwner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        // The engine claims AllFeatures, so QPainter leaves transforms to it and `at` arrives in
        // logical coordinates. Mapping it here stores device coordinates: after translate(5, 0),
        // text drawn at (10, 20) is kept at (15, 20).
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            FOwner.Drawn.append({painter()->transform().map(at), item.text()});
        }
        Type type() const override { return User; }

    private:
        TTextRecorder& FOwner;
    };

    QSize FSize;
    std::unique_ptr<TEngine> FEngine;
};
