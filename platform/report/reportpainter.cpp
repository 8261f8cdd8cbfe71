/*
 * Replays a page's recorded elements on a QPainter. Every millimetre coordinate is scaled by the
 * caller's pixels-per-millimetre factor s. Each element sets its own clip, font, pen or brush. The
 * painter's state is saved and restored around the whole page, so the caller's settings come back
 * unchanged.
 */
#include "platform/report/reportpainter.h"

#include <QPainter>

namespace {

QRectF toDevice(const QRectF &mm, double s)
{
    return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s);
}

QPen penFor(const ReportElement &e, double s)
{
    QPen pen(e.color);
    // Pens are never thinner than one device pixel, so thin lines stay visible at small scales
    // such as the screen preview.
    pen.setWidthF(std::max(1.0, e.penMm * s));
    return pen;
}

} // namespace

void paintReportPage(QPainter &painter, const ReportPage &page, double s)
{
    painter.save();
    for (const ReportElement &e : page.elements) {
        // A null clip rectangle means no clipping. The clip is set again for each element, so one
        // element's clip never carries over to the next.
        if (e.clip.isNull())
            painter.setClipping(false);
        else
            painter.setClipRect(toDevice(e.clip, s));
        switch (e.kind) {
        case ReportElement::Kind::Text:
            painter.setFont(e.font);
            painter.setPen(e.color);
            painter.drawText(toDevice(e.rect, s), e.flags, e.text);
            break;
        case ReportElement::Kind::Fill:
            painter.fillRect(toDevice(e.rect, s), e.color);
            break;
        case ReportElement::Kind::Frame:
            painter.setPen(penFor(e, s));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toDevice(e.rect, s));
            break;
        case ReportElement::Kind::Line:
            painter.setPen(penFor(e, s));
            painter.drawLine(QLineF(e.line.p1() * s, e.line.p2() * s));
            break;
        case ReportElement::Kind::Image: {
            QRectF target = toDevice(e.rect, s);
            // With keepAspect the image is scaled to fit inside the target with its proportions
            // kept, and anchored at the top left; without it, the image is stretched over the
            // whole rectangle.
            if (e.keepAspect) {
                QSizeF fitted = QSizeF(e.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.topLeft(), fitted);
            }
            painter.drawImage(target, e.image);
            break;
        }
        }
    }
    painter.restore();
}
