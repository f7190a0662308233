#!/usr/bin/env python3
# Writes our three loading/empty/update animations as Lottie JSON: make_animations.py OUT_DIR
import json, sys
def st(v): return {"a":0,"k":v}
def kf(frames, ease=True):
    out=[]
    for i,(t,v) in enumerate(frames):
        k={"t":t,"s":v if isinstance(v,list) else [v]}
        if i < len(frames)-1:
            n=len(k["s"])
            if ease: k["i"]={"x":[0.42]*n,"y":[1]*n}; k["o"]={"x":[0.58]*n,"y":[0]*n}
            else: k["i"]={"x":[1]*n,"y":[1]*n}; k["o"]={"x":[0]*n,"y":[0]*n}
        out.append(k)
    return {"a":1,"k":out}
def rgb(h, a=1): return [int(h[0:2],16)/255, int(h[2:4],16)/255, int(h[4:6],16)/255, a]
def fill(h, o=100): return {"ty":"fl","c":st(rgb(h)),"o":st(o),"r":1,"nm":"fill"}
def stroke(h, w): return {"ty":"st","c":st(rgb(h)),"o":st(100),"w":st(w),"lc":2,"lj":2,"ml":4,"nm":"stroke"}
def tr(p=(0,0), a=(0,0), s=None, r=None, o=100):
    return {"ty":"tr","p":p if isinstance(p,dict) else st(list(p)),"a":st(list(a)),
            "s":s if isinstance(s,dict) else st(s or [100,100]),"r":r if isinstance(r,dict) else st(r or 0),"o":st(o),"sk":st(0),"sa":st(0)}
def group(name, items, t=None): return {"ty":"gr","nm":name,"it":items+[t or tr()]}
def rect(c, size, r=0): return {"ty":"rc","p":st(list(c)),"s":st(list(size)),"r":st(r),"d":1,"nm":"rect"}
def ellipse(c, size): return {"ty":"el","p":st(list(c)),"s":size if isinstance(size,dict) else st(list(size)),"d":1,"nm":"ellipse"}
def path(vs, ins=None, outs=None, closed=True):
    n=len(vs); ins=ins or [[0,0]]*n; outs=outs or [[0,0]]*n
    return {"ty":"sh","ks":st({"i":ins,"o":outs,"v":vs,"c":closed}),"nm":"path"}
def layer(ind, name, shapes, op, p=(0,0), ks_p=None, ip=0, stt=0):
    return {"ddd":0,"ind":ind,"ty":4,"nm":name,"sr":1,
            "ks":{"o":st(100),"r":st(0),"p":ks_p or st([p[0],p[1],0]),"a":st([0,0,0]),"s":st([100,100,100])},
            "ao":0,"shapes":shapes,"ip":ip,"op":op,"st":stt,"bm":0}
def anim(name, op, layers, fr=30):
    for i,l in enumerate(layers): l["ind"]=i+1
    return {"v":"5.7.4","fr":fr,"ip":0,"op":op,"w":200,"h":200,"nm":name,"ddd":0,"assets":[],"layers":layers}

BRAND="623E85"; ACCENT="1EC0D9"

# heartwave: a beating heart with a pulse line running across it.
beat = kf([(0,[100,100]),(7,[118,118]),(13,[100,100]),(19,[110,110]),(26,[100,100]),(60,[100,100])])
heart = group("heart", [
    group("lobes", [ellipse((-14.14,-14.14),(40,40)), ellipse((14.14,-14.14),(40,40)),
                    group("point",[rect((0,0),(40,40),2)], tr(r=45)), fill(BRAND)]),
], tr(p=(0,3), s=beat))
ecg = [[10,104],[62,104],[76,80],[92,136],[108,58],[124,118],[136,104],[190,104]]
trim = {"ty":"tm","s":kf([(0,0),(16,0),(56,100),(60,100)], ease=False),"e":kf([(0,0),(40,100),(60,100)], ease=False),"o":st(0),"m":1,"nm":"trim"}
heartwave = anim("heartwave", 60, [
    layer(0,"pulse",[group("line",[path(ecg, closed=False), trim, stroke(ACCENT,7)])],60),
    layer(0,"heart",[heart],60,p=(100,96)),
])

# empty_medicine: a pill bottle bobbing over its shadow, a capsule floating beside it.
bob = {"a":1,"k":kf([(0,[100,100,0]),(30,[100,86,0]),(60,[100,100,0])])["k"]}
bottle = [group("bottle",[
    group("cap",[rect((0,-52),(54,20),6), fill(ACCENT)]),
    group("rim",[rect((0,-40),(62,8),4), fill("4B2E69")]),
    group("cross",[rect((0,8),(8,24),2), rect((0,8),(24,8),2), fill(ACCENT)]),
    group("label",[rect((0,8),(70,38),4), fill("FFFFFF")]),
    group("body",[rect((0,10),(74,92),16), fill(BRAND)]),
])]
shadow = [group("shadow",[ellipse((0,0), {"a":1,"k":kf([(0,[90,14]),(30,[66,10]),(60,[90,14])])["k"]}), fill("000000",14)])]
capsule = [group("capsule",[
    group("half",[path([[0,-9],[18,-9],[18,9],[0,9]],[[0,0],[0,0],[5,0],[0,0]],[[0,0],[5,0],[0,0],[0,0]]), fill("FFFFFF")]),
    group("whole",[rect((0,0),(44,18),9), fill(ACCENT)]),
    group("outline",[rect((0,0),(44,18),9), stroke(ACCENT,2)]),
], tr(r=kf([(0,-30),(30,-10),(60,-30)])))]
empty_medicine = anim("empty_medicine", 60, [
    layer(0,"capsule",capsule,60,ks_p={"a":1,"k":kf([(0,[164,58,0]),(30,[164,70,0]),(60,[164,58,0])])["k"]}),
    layer(0,"bottle",bottle,60,ks_p=bob),
    layer(0,"shadow",shadow,60,p=(100,176)),
])

# rocket: hovering upwards with a flickering flame while speed lines stream past.
flame = group("flame",[ellipse((0,12),(18,30)), fill("F2A93B"), ellipse((0,8),(9,16)), fill("FFE08A")],
              tr(p=(0,34), a=(0,0), s=kf([(0,[100,100]),(4,[90,130]),(8,[100,100]),(12,[95,125]),(16,[100,100]),(90,[100,100])])))
body = group("body",[
    group("window",[ellipse((0,-10),(18,18)), fill(ACCENT), stroke(BRAND,4)]),
    group("hull",[path([[0,-50],[20,-12],[20,28],[-20,28],[-20,-12]],
                       [[-14,0],[0,-22],[0,0],[0,0],[0,0]], [[14,0],[0,0],[0,0],[0,0],[0,-22]]), fill("F3EEF8"), stroke(BRAND,4)]),
])
fins = group("fins",[path([[-18,4],[-34,36],[-18,28]]), path([[18,4],[34,36],[18,28]]), path([[-4,24],[4,24],[4,38],[-4,38]]), fill(BRAND)])
# Layers draw top first: the hull covers the fins' inner edges, the flame sits below both.
rocket_layer = layer(0,"rocket",[body, fins, flame],90,
    ks_p={"a":1,"k":kf([(0,[100,118,0]),(45,[100,96,0]),(90,[100,118,0])])["k"]})
lines=[]
for x,phase,length in [(46,0,34),(154,15,26),(70,30,20),(132,38,30)]:
    for n in (-1,0,1):
        start=phase+45*n
        ip=max(0,start); op=min(90,start+45)
        if op<=ip: continue
        # Keyframe times are absolute; a line that started before frame 0 begins part-way down.
        y_at = lambda t: -40 + 260 * (t - start) / 45
        lines.append(layer(0,"speed",[group("line",[path([[0,0],[0,length]],closed=False), stroke("B9A3D3",4)])],op,
            ks_p={"a":1,"k":kf([(ip,[x,y_at(ip),0]),(op,[x,y_at(op),0])],ease=False)["k"]}, ip=ip))
rocket = anim("rocket", 90, [rocket_layer]+lines)

out=sys.argv[1]
for name,a in [("heartwave",heartwave),("empty_medicine",empty_medicine),("rocket",rocket)]:
    with open(f"{out}/{name}.json","w") as f: json.dump(a,f,separators=(",",":"))
