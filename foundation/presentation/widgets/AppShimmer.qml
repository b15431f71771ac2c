import QtQuick
import Marlevo

// A shimmering placeholder that fills its place: a light band sweeps from left to right every
// 1.5 seconds over a grey box.
Rectangle {
    id: root
    color: AppTheme.shimmerBase
    clip: true

    Rectangle {
        id: band
        width: Math.max(root.width * 0.6, 40)
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: AppTheme.shimmerBase }
            GradientStop { position: 0.5; color: AppTheme.shimmerHighlight }
            GradientStop { position: 1.0; color: AppTheme.shimmerBase }
        }
        XAnimator on x {
            from: -band.width
            to: root.width
            duration: 1500
            loops: Animation.Infinite
            running: root.visible && root.width > 0
        }
    }
}
